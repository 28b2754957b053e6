// GradingFixture.h: pieces in a drawing with sizes, the grade-point copies of a size group, and the exact
// geometry of every entity of a group, for tests of stretching and grading.
#pragma once

#include <cmath>
#include <cstring>
#include <map>
#include <variant>
#include <vector>

#include "construction/Kroja_Form.h"
#include "construction/Kroja_Part.h"
#include "host/ge/ZcGeCircArc3d.h"
#include "grading/Kroja_SizePoints.h"
#include "grading/GradeMoves.h"
#include "host/db/ZcDbArc.h"
#include "host/db/ZcDbBlockReference.h"
#include "host/db/ZcDbCurve.h"
#include "host/db/ZcDbPolyline.h"
#include "host/db/ZcDbSpline.h"
#include "tests/module/pieces/PiecesFixture.h"

class GradingFixture : public PiecesFixture {
 protected:
  void SetUp() override {
    PiecesFixture::SetUp();
    texts_ = std::string(kTexts) + kGradingTexts;
    resource_ = {"strings", "en", reinterpret_cast<const unsigned char*>(texts_.data()), texts_.size()};
    table_ = {kZcwinResourceTableVersion, 1, &resource_};
    previous_ = AfxGetResourceHandle();
    zcwinRegisterResources(handle(), &table_);
    AfxSetResourceHandle(handle());
  }
  void TearDown() override {
    AfxSetResourceHandle(previous_);
    zcwinUnregisterResources(handle());
    PiecesFixture::TearDown();
  }

  // The size layers and their cut-line layers.
  void sizes(std::initializer_list<const wchar_t*> layers) {
    for (const wchar_t* layer : layers) {
      addLayer(layer);
      addLayer((std::wstring(layer) + L"'").c_str());
    }
  }
  void piece(const wchar_t* name, const ZcDbObjectIdArray& curves) {
    Kroja_Part_Drawer record(name, 0);
    ASSERT_EQ(Kroja_Form(name, L"0").CreateFromCurves(curves), 0);
  }
  // A square piece of that side with its lower left corner at the origin: grade points 1 to 4
  // counterclockwise from (0, 0).
  void square(const wchar_t* name, double side = 10) {
    ZcDbObjectIdArray curves;
    curves.append(line(0, 0, side, 0));
    curves.append(line(side, 0, side, side));
    curves.append(line(side, side, 0, side));
    curves.append(line(0, side, 0, 0));
    piece(name, curves);
  }
  // Sizes 36, ^38 and 40 and a piece of a line, an arc, a spline and a line, with grade points 1 (0, 0),
  // 2 (100, 0), 3 (100, 100), 4 (0, 100); graded: corner 3 moves out in 40 and in in 36, so every size's
  // curves differ.
  void gradedMixedPiece(const wchar_t* name) {
    sizes({L"36", L"^38", L"40"});
    ZcDbObjectIdArray curves;
    curves.append(line(0, 0, 100, 0));
    const ZcGeCircArc3d side(ZcGePoint3d(100, 0, 0), ZcGePoint3d(110, 50, 0), ZcGePoint3d(100, 100, 0));
    const ZcGePoint3d c = side.center();
    curves.append(add(new ZcDbArc(c, side.radius(), std::atan2(-c.y, 100 - c.x), std::atan2(100 - c.y, 100 - c.x))));
    ZcGePoint3dArray fit;
    for (const auto& p : {ZcGePoint3d(100, 100, 0), ZcGePoint3d(50, 120, 0), ZcGePoint3d(0, 100, 0)}) fit.append(p);
    curves.append(add(new ZcDbSpline(fit)));
    curves.append(line(0, 100, 0, 0));
    piece(name, curves);
    ASSERT_EQ(ApplyMoves(Kroja_SizePoints_Set(L"3"), {{L"36", true, true, -6, -4}, {L"40", true, true, 6, 4}}), 0);
  }
  // The copy of the grade point in the group; null when there is none.
  ZcDbObjectId copyOf(const std::wstring& group, int number) {
    for (const ZcDbObjectId& id : gradePoints(members(group)))
      if (GetNumber(id) == number) return id;
    return ZcDbObjectId::kNull;
  }
  // The curves of the group, in group order.
  ZcDbObjectIdArray curvesOf(const std::wstring& group) {
    ZcDbObjectIdArray out;
    for (const ZcDbObjectId& id : members(group)) {
      ZcDbCurve* c = nullptr;
      if (zcdbOpenObject(c, id, ZcDb::kForRead) != Zcad::eOk) continue;
      out.append(id);
      c->close();
    }
    return out;
  }

  // Every number that makes the entity's geometry: a curve's record, a reference's position.
  static std::vector<double> geometry(const ZcDbObjectId& id) {
    std::vector<double> out;
    auto point = [&](const ZcGePoint3d& p) { out.insert(out.end(), {p.x, p.y, p.z}); };
    auto vector = [&](const ZcGeVector3d& v) { out.insert(out.end(), {v.x, v.y, v.z}); };
    ZcDbEntity* e = nullptr;
    if (zcdbOpenObject(e, id, ZcDb::kForRead) != Zcad::eOk) return {-1};
    if (auto* ref = ZcDbBlockReference::cast(e)) point(ref->position());
    if (auto* curve = ZcDbCurve::cast(e)) {
      std::visit(
          [&](const auto& d) {
            using T = std::decay_t<decltype(d)>;
            if constexpr (std::is_same_v<T, ZcGeLineData>) {
              point(d.start), point(d.end);
            } else if constexpr (std::is_same_v<T, ZcGeArcData>) {
              point(d.center), vector(d.normal), out.insert(out.end(), {d.radius, d.startAngle, d.endAngle});
            } else if constexpr (std::is_same_v<T, ZcGePolylineData>) {
              for (const auto& v : d.vertices) out.insert(out.end(), {v.point.x, v.point.y, v.bulge});
            } else if constexpr (std::is_same_v<T, ZcGeSplineData>) {
              for (const auto& p : d.controlPoints) point(p);
              for (const auto& p : d.fitPoints) point(p);
              out.insert(out.end(), d.knots.begin(), d.knots.end());
            } else {
              out.push_back(-2);
            }
          },
          curve->curveData());
    }
    e->close();
    return out;
  }
  // The geometry of every member of the group, by id.
  std::map<ZcDbObjectId, std::vector<double>> groupGeometry(const std::wstring& group) {
    std::map<ZcDbObjectId, std::vector<double>> out;
    for (const ZcDbObjectId& id : members(group)) out[id] = geometry(id);
    return out;
  }
  static ZcGePoint3d curveStart(const ZcDbObjectId& id) { return curveEnd(id, /*end=*/false); }
  static ZcGePoint3d curveEnd(const ZcDbObjectId& id, bool end = true) {
    ZcDbCurve* c = nullptr;
    ZcGePoint3d p;
    if (zcdbOpenObject(c, id, ZcDb::kForRead) != Zcad::eOk) return p;
    end ? c->getEndPoint(p) : c->getStartPoint(p);
    c->close();
    return p;
  }
  static double lengthOf(const ZcDbObjectId& id) {
    ZcDbCurve* c = nullptr;
    double param = 0, length = -1;
    if (zcdbOpenObject(c, id, ZcDb::kForRead) != Zcad::eOk) return length;
    c->getEndParam(param);
    c->getDistAtParam(param, length);
    c->close();
    return length;
  }

  static constexpr const char* kGradingTexts =
      "40005\tStart point\n"
      "41218\tAdd grade point\n"
      "42000\tCheck the settings.\n"
      "42001\tInvalid settings for %s.\n%s\n"
      "44200\tNot moved in size %s.\n"
      "44201\tSize %s has no copy.\n"
      "44202\tNo base copy.\n"
      "44203\tThe new grade point must lie on an outline curve.\n"
      "44204\tThe new grade point lies on no piece.\n"
      "44205\tCancelled: no grade point was added.\n";

 private:
  HINSTANCE handle() { return reinterpret_cast<HINSTANCE>(&tag_); }
  std::string texts_;
  ZcwinResource resource_{};
  ZcwinResourceTable table_{};
  HINSTANCE previous_ = nullptr;
  int tag_ = 0;
};
