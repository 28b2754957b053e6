// SeamsFixture.h: graded pieces for the seam-allowance, corner and spline commands, with the module's whole
// English string table (so the lines the commands print can be read) and helpers for splines and undo.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "host/db/ZcDbSpline.h"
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
  template <class Command>
  void run(std::initializer_list<std::wstring> input) {
    answer(input);
    Command().Execute();
  }

 private:
  std::unique_ptr<DialogResources> resources_;
};
