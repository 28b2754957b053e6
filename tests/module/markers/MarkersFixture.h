// MarkersFixture.h: a graded drawing for the marker commands — sizes 36, ^38 and 40, the marker symbol
// folders in the private install folder, and the drawing selector's dialog with the marker texts.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "construction/Marker_Settings.h"
#include "host/db/ZcDbPolyline.h"
#include "host/ed/ZcEdTracking.h"
#include "tests/module/grading/GradingFixture.h"
#include "tests/module/pieces/MarkerTemplates.h"

// Commands under test find their symbol drawings, settings, texts and dialog through what SetUp
// lays out here. The registered resource table points into the fixture's own strings, so these
// must stay unchanged until TearDown has unregistered it.
class MarkersFixture : public GradingFixture {
 protected:
  void SetUp() override {
    GradingFixture::SetUp();
    namespace fs = std::filesystem;
    const fs::path templates = root_ / "install" / "Templates";
    // The folders have to exist before the template writers below save into them.
    for (const char* sub : {"Notch", "Holes", "Special points"}) fs::create_directories(templates / sub);
    ASSERT_EQ(WriteSlitNotchTemplate((templates / "Notch" / "NotchSlit.dxf").wstring().c_str()), Zcad::eOk);
    ASSERT_EQ(WriteVNotchTemplate((templates / "Notch" / "NotchV.dxf").wstring().c_str()), Zcad::eOk);
    ASSERT_EQ(WriteHoleTemplate((templates / "Holes" / "Hole.dxf").wstring().c_str()), Zcad::eOk);
    ASSERT_EQ(WriteSpecialPointTemplate((templates / "Special points" / "SpecialPoint.dxf").wstring().c_str()),
              Zcad::eOk);
    ASSERT_EQ(WriteDartTemplate((templates / "Dart.dxf").wstring().c_str()), Zcad::eOk);
    // The sizes for notch, hole and special point differ (1.5, 1 and 2), so a marker scaled with
    // another kind's setting shows up in scaleOf.
    writeFile(root_ / "install" / "Config" / "Construction.ini",
              "BaseSizeSymbol=*\nDart=Templates\\Dart.dxf\nDartSize=1\nGradePoint=Templates\\GradePoint.dxf\n"
              "GradePointNumber=NR\nHoleSize=1\nNotchSize=1.5\nSizeDefaultColor=7\nSpecPointSize=2\n"
              "SortersPath=Config\\SizeOrders.txt\n");
    Forget();
    // Marker settings are kept once read, so they are dropped after the new Construction.ini is
    // written; otherwise values from an earlier test could live on.
    ForgetMarkerSettings();
    const char* source = std::getenv("KROJA_SOURCE_DIR");
    // A null here must stop SetUp, since the path below is built from it.
    ASSERT_NE(source, nullptr) << "run through ctest, which names the source tree";
    std::ifstream dialog(fs::path(source) / "resources" / "dialogs" / "8027.txt", std::ios::binary);
    std::ostringstream text;
    text << dialog.rdbuf();
    dialog_ = text.str();
    texts_ = std::string(kTexts) + kGradingTexts + kMarkerTexts;
    // Only pointers and lengths are stored, so texts_ and dialog_ get their final contents first;
    // a later assignment could move their buffers.
    resources_[0] = {"strings", "en", reinterpret_cast<const unsigned char*>(texts_.data()), texts_.size()};
    resources_[1] = {"dialogs", "8027", reinterpret_cast<const unsigned char*>(dialog_.data()), dialog_.size()};
    table_ = {kZcwinResourceTableVersion, 2, resources_};
    // Saved before the handle is replaced, so that TearDown can put it back.
    previous_ = AfxGetResourceHandle();
    zcwinRegisterResources(handle(), &table_);
    AfxSetResourceHandle(handle());
    zcedGrReadReset();
  }
  // The old resource handle returns before the table is unregistered, so the current handle does
  // not name a removed table. The base fixture goes last, as in reverse of SetUp.
  void TearDown() override {
    zcedGrReadReset();
    ForgetMarkerSettings();
    AfxSetResourceHandle(previous_);
    zcwinUnregisterResources(handle());
    GradingFixture::TearDown();
  }

  int liveEntities() {
    int n = 0;
    ZcDbBlockTableRecord* space = nullptr;
    EXPECT_EQ(zcdbOpenObject(space, db()->modelSpaceId(), ZcDb::kForRead), Zcad::eOk);
    // Erased entities can still be listed in the block, so they are left out; a refused command
    // then gives the same count before and after.
    for (const ZcDbObjectId& id : space->entityIds()) n += id.isErased() ? 0 : 1;
    space->close();
    return n;
  }
  // The references of the block in the group.
  ZcDbObjectIdArray referencesOf(const std::wstring& group, const std::wstring& block) {
    // The group's order is kept, and the notch test relies on it by taking the last reference as
    // the newest copy.
    ZcDbObjectIdArray out;
    for (const ZcDbObjectId& id : members(group))
      if (blockOf(id) == block) out.append(id);
    return out;
  }
  // The references of the block anywhere in model space.
  ZcDbObjectIdArray referencesInDrawing(const std::wstring& block) {
    // Unlike referencesOf, this also finds references that belong to no group, such as the notch
    // left from the preview.
    ZcDbObjectIdArray out;
    ZcDbBlockTableRecord* space = nullptr;
    EXPECT_EQ(zcdbOpenObject(space, db()->modelSpaceId(), ZcDb::kForRead), Zcad::eOk);
    for (const ZcDbObjectId& id : space->entityIds())
      if (!id.isErased() && blockOf(id) == block) out.append(id);
    space->close();
    return out;
  }
  // Goes from the reference to its block record for the name. Anything that is not a block
  // reference gives an empty name, so callers may pass mixed ids.
  static std::wstring blockOf(const ZcDbObjectId& id) {
    ZcDbObjectPointer<ZcDbBlockReference> ref(id, ZcDb::kForRead);
    if (ref.openStatus() != Zcad::eOk) return L"";
    ZcDbObjectPointer<ZcDbBlockTableRecord> block(ref->blockTableRecord(), ZcDb::kForRead);
    return block.openStatus() == Zcad::eOk ? std::wstring(block->getName()) : L"";
  }
  static double rotationOf(const ZcDbObjectId& id) {
    ZcDbObjectPointer<ZcDbBlockReference> ref(id, ZcDb::kForRead);
    // In radians; the -1 for an unopened id matches none of the angles the tests expect.
    return ref.openStatus() == Zcad::eOk ? ref->rotation() : -1;
  }
  static double scaleOf(const ZcDbObjectId& id) {
    ZcDbObjectPointer<ZcDbBlockReference> ref(id, ZcDb::kForRead);
    return ref.openStatus() == Zcad::eOk ? ref->scaleFactors().sx : -1;
  }

  // One text per line, as number, tab and wording. The refusal tests search the transcript for
  // parts of these sentences, so a changed wording has to be changed there too.
  static constexpr const char* kMarkerTexts =
      "40004\tPick the position of the special point\n"
      "40006\tFirst base point of the dart\n"
      "40007\tSecond base point of the dart\n"
      "40009\tPick the position of the hole\n"
      "40217\tNotch - length\n"
      "42003\tFile not found: %s\n"
      "44005\tThe block cannot be loaded from the template %s: damaged.\n"
      "44400\tThe pick is away from every curve of a piece.\n"
      "44401\tThe base points of the dart do not lie on the outline of one piece.\n";

 private:
  // The address of a member serves as a handle of the fixture's own; the value of markerTag_ plays
  // no part.
  HINSTANCE handle() { return reinterpret_cast<HINSTANCE>(&markerTag_); }
  std::string texts_, dialog_;
  ZcwinResource resources_[2]{};
  ZcwinResourceTable table_{};
  HINSTANCE previous_ = nullptr;
  int markerTag_ = 0;
};
