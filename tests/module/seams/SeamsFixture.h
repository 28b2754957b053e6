// SeamsFixture.h: graded pieces for the seam-allowance, corner and spline commands, with the module's whole
// English string table (so the lines the commands print can be read) and helpers for splines and undo.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <array>
#include <fstream>
#include <memory>
#include <sstream>

#include "host/db/ZcDbSpline.h"
#include "grading/GradeMoves.h"
#include "grading/Kroja_SizePoints.h"
#include "toolkit/ResBuf.h"
#include "tests/module/grading/GradingFixture.h"
#include "tests/module/ui/DialogResources.h"

class SeamsFixture : public GradingFixture {
 protected:
  void SetUp() override {
    GradingFixture::SetUp();
    const char* source = std::getenv("KROJA_SOURCE_DIR");
    ASSERT_NE(source, nullptr) << "run through ctest, which names the source tree";
    std::ifstream table(std::filesystem::path(source) / "resources" / "strings" / "en.txt", std::ios::binary);
    std::ostringstream text;
    text << table.rdbuf();
    ASSERT_FALSE(text.str().empty());
    resources_ = std::make_unique<DialogResources>(text.str(), std::initializer_list<const char*>{});
  }
  void TearDown() override {
    resources_.reset();
    GradingFixture::TearDown();
  }

  // A clamped cubic spline through the control points, knots 0 0 0 0 1 2 .. n-3 (x4).
  static ZcDbObjectId controlSpline(std::initializer_list<ZcGePoint3d> points) {
    ZcGePoint3dArray controls;
    for (const ZcGePoint3d& p : points) controls.append(p);
    ZcArray<double> knots, weights;
    const int spans = controls.length() - 3;
    for (int i = 0; i < 4; ++i) knots.append(0);
    for (int i = 1; i < spans; ++i) knots.append(i);
    for (int i = 0; i < 4; ++i) knots.append(spans);
    auto* spline = new ZcDbSpline;
    EXPECT_EQ(spline->setNurbsData(3, false, false, false, controls, knots, weights, 0, 0), Zcad::eOk);
    return add(spline);
  }
  static void undo() {
    ResBuf command;
    command.addString(L"_U");
    ASSERT_EQ(command.RunCommand(), RTNORM);
  }
  // Every number of every live entity of model space, by id.
  std::map<ZcDbObjectId, std::vector<double>> drawing() {
    std::map<ZcDbObjectId, std::vector<double>> out;
    ZcDbBlockTableRecord* space = nullptr;
    EXPECT_EQ(zcdbOpenObject(space, db()->modelSpaceId(), ZcDb::kForRead), Zcad::eOk);
    for (const ZcDbObjectId& id : space->entityIds())
      if (!id.isErased()) out[id] = geometry(id);
    space->close();
    return out;
  }
  // Sizes 36, ^38 and 40 need to be there. A square of 100 from the origin, drawn counterclockwise or clockwise; corner (100, 100) moves by
  // (6, 4) in size 40.
  void gradedSquare(bool clockwise) {
    ZcDbObjectIdArray curves;
    if (clockwise) {
      for (const auto& l : {std::array{0, 0, 0, 100}, {0, 100, 100, 100}, {100, 100, 100, 0}, {100, 0, 0, 0}})
        curves.append(line(l[0], l[1], l[2], l[3]));
    } else {
      for (const auto& l : {std::array{0, 0, 100, 0}, {100, 0, 100, 100}, {100, 100, 0, 100}, {0, 100, 0, 0}})
        curves.append(line(l[0], l[1], l[2], l[3]));
    }
    piece(L"Front", curves);
    // (100, 100) is grade point 3 when drawn counterclockwise, 2 when clockwise.
    ASSERT_EQ(ApplyMoves(Kroja_SizePoints_Set(clockwise ? L"2" : L"3"), {{L"40", true, true, 6, 4}}), 0);
  }
  // The curves of the size group on the size's cut-line layer.
  ZcDbObjectIdArray cutLines(const wchar_t* size) {
    ZcDbObjectIdArray out;
    const std::wstring layer = std::wstring(size == std::wstring(L"38") ? L"^" : L"") + size + L"'";
    for (const ZcDbObjectId& id : curvesOf(std::wstring(L"Front|") + size)) {
      ZcDbEntity* e = nullptr;
      if (zcdbOpenObject(e, id, ZcDb::kForRead) != Zcad::eOk) continue;
      if (e->layer() == layer) out.append(id);
      e->close();
    }
    return out;
  }
  template <class Command>
  void run(std::initializer_list<std::wstring> input) {
    answer(input);
    Command().Execute();
  }

 private:
  std::unique_ptr<DialogResources> resources_;
};
