// PiecesFixture.h: a private install folder with construction settings and the grade-point template, a
// small English string table, a new drawing with the host's commands and a scripted command line.
#pragma once

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "grading/GradePointBlock.h"
#include "host/db/ZcDbAttribute.h"
#include "host/db/ZcDbGroup.h"
#include "host/db/ZcDbDictionary.h"
#include "host/db/ZcDbLayerTableRecord.h"
#include "host/win/WinResources.h"
#include "construction/Kroja_Settings.h"
#include "grading/Kroja_Sizes_Sorters.h"
#include "host/ed/ZcEdEnv.h"
#include "toolkit/ModuleFolders.h"
#include "tests/module/pieces/GradePointTemplate.h"
#include "tests/module/toolkit/ToolkitFixture.h"

// Gives each test its own temporary install and application-data folders, points the host's
// environment variables at them and registers an English string table, so that the code under test
// finds its settings, template and texts there. SetUp writes the files and then calls Forget,
// because folders, settings and size orders are cached in the process and would otherwise still be
// those of an earlier test. TearDown restores the resource handle, drops the caches and deletes
// the folders. The reading helpers open an object, copy what the test needs and close it before
// they return.
class PiecesFixture : public ToolkitFixture {
 protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    // The process id and the test's name keep the folder apart from those of tests running at the
    // same time in other processes.
    root_ = fs::temp_directory_path() /
            ("kroja-pieces-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that ended before TearDown may have left a folder of this name, and its files must not
    // mix with the new ones.
    fs::remove_all(root_);
    fs::create_directories(root_ / "install" / "Config");
    fs::create_directories(root_ / "install" / "Templates");
    fs::create_directories(root_ / "appdata" / "Config");
    // The clearing comes before the two path variables are set, because they have to survive it.
    zcedSetEnvFile(L"");
    zcedClearEnv();
    zcedSetEnv(L"Kroja_Construction_Path", (root_ / "install").wstring().c_str());
    zcedSetEnv(L"Kroja_Construction_AppdataPath", (root_ / "appdata").wstring().c_str());
    // The template and sorter paths are relative to the install folder and name the two files
    // written below. The tag NR is also handed to WriteGradePointTemplate, so the two have to
    // change together.
    writeFile(root_ / "install" / "Config" / "Construction.ini",
                               "BaseSizeSymbol=*\n"
                               "GradePoint=Templates\\GradePoint.dxf\n"
                               "GradePointNumber=NR\n"
                               "MaterialAttribute=MATERIAL\n"
                               "SizeDefaultColor=7\n"
                               "SortersPath=Config\\SizeOrders.txt\n"
                               "SortersSeparator=;\n");
    writeFile(root_ / "install" / "Config" / "SizeOrders.txt", "");
    // Marks 1 across, small beside the test pieces.
    ASSERT_EQ(WriteGradePointTemplate(templatePath().c_str(), L"NR", /*size=*/1.0), Zcad::eOk);
    // This has to follow the writing of the files, so that the next lookup reads them and not
    // values kept from an earlier test.
    Forget();
    // The table refers to fields of the fixture and to a static text, so the registered data stays
    // alive until TearDown unregisters it. The length leaves out the closing zero.
    resource_ = {"strings", "en", reinterpret_cast<const unsigned char*>(kTexts), std::strlen(kTexts)};
    tableHeader_ = {kZcwinResourceTableVersion, 1, &resource_};
    // Read before the fixture's own handle replaces it, so that TearDown can put it back.
    previousHandle_ = AfxGetResourceHandle();
    zcwinRegisterResources(handle(), &tableHeader_);
    AfxSetResourceHandle(handle());
    zcrxSetLanguage(L"en");
  }
  void TearDown() override {
    // The former handle returns first, so that the current handle does not refer to a table
    // already unregistered.
    AfxSetResourceHandle(previousHandle_);
    zcwinUnregisterResources(handle());
    Forget();
    zcedClearEnv();
    std::filesystem::remove_all(root_);
  }

  // Binary mode keeps the line ends as given. The stream is a temporary and closes with the
  // statement, so the file is complete when the method returns.
  static void writeFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
  }
  static void Forget() {
    ForgetModuleFolders();
    Kroja_Settings::ReleaseTable();
    Kroja_Sizes_Sorters::Release();
  }

  std::wstring templatePath() const { return (root_ / "install" / "Templates" / "GradePoint.dxf").wstring(); }

  void addLayer(const wchar_t* name) { db()->getOrCreateLayer(name); }

  // The members of the named group; empty when there is no such group.
  ZcDbObjectIdArray members(const std::wstring& groupName) {
    ZcDbObjectIdArray ids;
    ZcDbDictionary* groups = nullptr;
    if (db()->getGroupDictionary(groups, ZcDb::kForRead) != Zcad::eOk) return ids;
    ZcDbObject* obj = nullptr;
    // An entry that is not a group gives an empty list too. It is closed in either case, since
    // getAt has opened it.
    if (groups->getAt(groupName.c_str(), obj, ZcDb::kForRead) == Zcad::eOk) {
      if (auto* g = ZcDbGroup::cast(obj)) g->allEntityIds(ids);
      obj->close();
    }
    groups->close();
    return ids;
  }
  std::vector<std::wstring> groupNames() {
    std::vector<std::wstring> names;
    ZcDbDictionary* groups = nullptr;
    if (db()->getGroupDictionary(groups, ZcDb::kForRead) != Zcad::eOk) return names;
    for (const auto& e : groups->entries()) names.push_back(e.first);
    groups->close();
    return names;
  }
  // The grade-point references among the ids.
  ZcDbObjectIdArray gradePoints(const ZcDbObjectIdArray& ids) {
    ZcDbObjectIdArray out;
    const ZcDbObjectId block = db()->blockId(L"GradePoint");
    // Entities that do not open as block references are skipped; of the references, those whose
    // block is GradePoint are kept, in the order of the ids given.
    for (const ZcDbObjectId& id : ids) {
      ZcDbBlockReference* ref = nullptr;
      if (zcdbOpenObject(ref, id, ZcDb::kForRead) != Zcad::eOk) continue;
      if (ref->blockTableRecord() == block) out.append(id);
      ref->close();
    }
    return out;
  }
  static std::wstring layerOf(const ZcDbObjectId& id) {
    ZcDbEntity* e = nullptr;
    if (zcdbOpenObject(e, id, ZcDb::kForRead) != Zcad::eOk) return L"?";
    std::wstring layer = e->layer();
    e->close();
    return layer;
  }
  // A failed open gives -1, which lies outside the colour indices 0 to 256 and so matches no real
  // colour.
  static int colourOf(const ZcDbObjectId& id) {
    ZcDbEntity* e = nullptr;
    if (zcdbOpenObject(e, id, ZcDb::kForRead) != Zcad::eOk) return -1;
    const int c = e->colorIndex();
    e->close();
    return c;
  }
  static ZcGePoint3d positionOf(const ZcDbObjectId& id) {
    ZcDbBlockReference* ref = nullptr;
    if (zcdbOpenObject(ref, id, ZcDb::kForRead) != Zcad::eOk) return ZcGePoint3d();
    const ZcGePoint3d p = ref->position();
    ref->close();
    return p;
  }
  // Adds an attribute with that tag and text to a block reference.
  static void addAttribute(const ZcDbObjectId& reference, const wchar_t* tag, const wchar_t* text) {
    // The ASSERT macros return from the function they stand in, which is why this helper returns
    // nothing. After a failure here the calling test goes on unless it checks for it.
    ZcDbBlockReference* ref = nullptr;
    ASSERT_EQ(zcdbOpenObject(ref, reference, ZcDb::kForWrite), Zcad::eOk);
    auto* att = new ZcDbAttribute;
    att->setTag(tag);
    att->setTextString(text);
    ASSERT_EQ(ref->appendAttribute(att), Zcad::eOk);
    att->close();
    ref->close();
  }
  static std::wstring attributeText(const ZcDbObjectId& reference, const wchar_t* tag) {
    ZcDbBlockReference* ref = nullptr;
    if (zcdbOpenObject(ref, reference, ZcDb::kForRead) != Zcad::eOk) return L"?";
    const ZcDbObjectIdArray atts = ref->attributeIds();
    // The ids have been copied, so the reference can be closed before its attributes are opened
    // one by one.
    ref->close();
    for (const ZcDbObjectId& id : atts) {
      ZcDbAttribute* att = nullptr;
      if (zcdbOpenObject(att, id, ZcDb::kForRead) != Zcad::eOk) continue;
      std::wstring text = att->tag() == std::wstring(tag) ? att->textString() : L"";
      att->close();
      // An attribute with the right tag but no text is passed over, so an empty result means
      // either no such tag or no text under it. A reference that cannot be opened gives a question
      // mark instead.
      if (!text.empty()) return text;
    }
    return L"";
  }

  // One text a line: its number, a tab, the words. The last line ends in a line feed too, so that
  // more lines can be appended.
  static constexpr const char* kTexts =
      "40001\tSelect the curves of the piece\n"
      "40002\tFirst point of the grain line\n"
      "40003\tSecond point of the grain line\n"
      "40005\tStart point of the measuring tape\n"
      "40128\t(Group = into the picked group only, All = into every size) \n"
      "40129\t or choose the scope\n"
      "40213\tPick a point inside an area of the piece, or press Enter to finish\n"
      "40222\tLeftRight\n"
      "40223\tTopBottom\n"
      "40224\tSingle piece or pair? \n"
      "40225\tName of the piece\n"
      "40226\tSingle\n"
      "40227\tPair\n"
      "40228\tKind of pair \n"
      "40229\tSelect the curves to measure\n"
      "40230\tPosition of the length text\n"
      "40247\tGroup\n"
      "40249\tAll\n"
      "40254\tSelect the entity to add\n"
      "40255\tSelect an entity of the target piece\n"
      "40308\tNo closed area was found around the picked point.\n"
      "44001\tName in use: %s.\n"
      "44002\tEmpty name.\n"
      "44003\tName with a bar: %s.\n"
      "44004\tGroups not made.\n"
      "44005\tDamaged template %s.\n"
      "44100\tLength: %s\n"
      "44101\tThe grain line lies outside every piece.\n"
      "44102\tNothing to measure.\n";

  std::filesystem::path root_;

 private:
  // The address of a field serves as the module handle: it is distinct for as long as the fixture
  // lives, and no library has to be loaded for it.
  HINSTANCE handle() { return reinterpret_cast<HINSTANCE>(&handleTag_); }
  ZcwinResource resource_{};
  ZcwinResourceTable tableHeader_{};
  HINSTANCE previousHandle_ = nullptr;
  int handleTag_ = 0;
};
