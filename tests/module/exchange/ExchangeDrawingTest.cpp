// ExchangeDrawingTest.cpp: pieces of a drawing graded by the grading engine, with notches, a hole and a
// grain line, read as a style — every size's outline within the chord tolerance of the drawing's curves,
// every grade point's displacement as the drawing has it — and back through the exchange files; a style
// made pieces of a drawing, every size built and graded.
#include <array>
#include <cmath>
#include <map>

#include "exchange/GarmentDxfReader.h"
#include "exchange/GarmentDxfWriter.h"
#include "grading/GradeMoves.h"
#include "grading/Kroja_SizePoints.h"
#include "host/db/ZcDbLeader.h"
#include "host/ed/ZcEdDocManager.h"
#include "kroja_plot/Exchange_Settings.h"
#include "kroja_plot/SheetOfEntities.h"
#include "kroja_plot/StyleOfDrawing.h"
#include "kroja_plot/StyleToDrawing.h"
#include "tests/exchange/StyleFixture.h"
#include "tests/module/grading/GradingFixture.h"
#include "toolkit/BlockInsert.h"
#include "toolkit/Layers.h"
#include "toolkit/ZWDrawer.h"

namespace {

constexpr double kChord = 0.1;

class ExchangeDrawingTest : public GradingFixture {
 protected:
  void SetUp() override {
    GradingFixture::SetUp();
    sizes({L"36", L"^38", L"40"});
  }
  // A piece whose top is a half circle: grade points 1 (0,0), 2 (100,0), 3 (100,80) and 4 (0,80).
  void arched(const wchar_t* name) {
    ZcDbObjectIdArray curves;
    curves.append(line(0, 0, 100, 0));
    curves.append(line(100, 0, 100, 80));
    curves.append(add(new ZcDbArc(ZcGePoint3d(50, 80, 0), 50, 0, M_PI)));
    curves.append(line(0, 80, 0, 0));
    piece(name, curves);
  }
  // Moves grade point `number` by (dx, dy) a size away from the base: -1 step in 36, +1 in 40.
  void grade(int number, double dx, double dy) {
    Kroja_SizePoints copies;
    ASSERT_EQ(copies.AddCopies(copyOf(L"Arch|38", number)), 0);
    ASSERT_EQ(ApplyMoves(copies, {{L"36", true, true, -dx, -dy}, {L"38", true, true, 0, 0}, {L"40", true, true, dx, dy}}), 0);
  }
  // Markers as the marker commands leave them: a reference in every size's group.
  void marker(const wchar_t* block, const wchar_t* size, double x, double y, double rotation) {
    ZcDbObjectId ref = reference(x, y, block);
    {
      ZcDbBlockReference* r = nullptr;
      ASSERT_EQ(zcdbOpenObject(r, ref, ZcDb::kForWrite), Zcad::eOk);
      r->setRotation(rotation);
      r->close();
    }
    ZcDbObjectIdArray ids;
    ids.append(ref);
    ASSERT_EQ(Kroja_Form(L"Arch", size).AddEntities(ids), 0);
  }
  // How far the size's polyline strays from the group's curves, both ways round: every point of it from
  // the curves, and points along the curves from it.
  double Straying(const GarmentLine& line, const std::wstring& group) {
    double worst = 0;
    const ZcDbObjectIdArray curves = curvesOf(group);
    for (const GarmentPoint& p : line.points) {
      double nearest = 1e300;
      for (const ZcDbObjectId& id : curves) {
        ZcDbCurve* c = nullptr;
        if (zcdbOpenObject(c, id, ZcDb::kForRead) != Zcad::eOk) continue;
        ZcGePoint3d on;
        if (!ZcDbLeader::cast(c) && c->getClosestPointTo(ZcGePoint3d(p.x, p.y, 0), on) == Zcad::eOk)
          nearest = std::min(nearest, std::hypot(on.x - p.x, on.y - p.y));
        c->close();
      }
      worst = std::max(worst, nearest);
    }
    for (const ZcDbObjectId& id : curves) {
      ZcDbCurve* c = nullptr;
      if (zcdbOpenObject(c, id, ZcDb::kForRead) != Zcad::eOk) continue;
      double end = 0;
      c->getEndParam(end);
      for (int k = 0; k <= 50 && !ZcDbLeader::cast(c); ++k) {
        ZcGePoint3d q;
        c->getPointAtParam(end * k / 50, q);
        worst = std::max(worst, ToPolyline(line, {q.x, q.y}));
      }
      c->close();
    }
    return worst;
  }
  static double ToPolyline(const GarmentLine& line, const GarmentPoint& p) {
    double best = 1e300;
    const size_t n = line.points.size();
    for (size_t i = 0; i < (line.closed ? n : n - 1); ++i) {
      const GarmentPoint& a = line.points[i];
      const GarmentPoint& b = line.points[(i + 1) % n];
      const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
      const double t = len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0, 1.0) : 0.0;
      best = std::min(best, std::hypot(p.x - a.x - dx * t, p.y - a.y - dy * t));
    }
    return best;
  }
  static StyleReading Reading() {
    StyleReading r;
    r.chordTolerance = kChord;
    r.notchBlock = L"Notch";
    r.holeBlock = L"Holes";
    return r;
  }
};

TEST_F(ExchangeDrawingTest, APieceGradedByTheEngineGoesOutAndComesBackInEverySize) {
  arched(L"Arch");
  grade(2, 4, 0);  // the lower right corner 4 mm wider a size
  grade(3, 4, 6);  // the upper right corner wider and 6 mm higher
  for (const auto& [size, dx] : {std::pair{L"36", -4.0}, std::pair{L"38", 0.0}, std::pair{L"40", 4.0}}) {
    marker(L"Notch", size, 100 + dx, 40 + dx * 0.75, M_PI / 2);  // on the right edge, cutting leftwards
    marker(L"Holes", size, 50, 40, 0);
  }
  ZcDbObjectId grain;
  ASSERT_EQ(ZWDrawer::DrawLeader(ZcGePoint3d(30, 70, 0), ZcGePoint3d(30, 10, 0), 1.0, 1.0, grain), 0);
  ZcDbObjectIdArray grainIds;
  grainIds.append(grain);
  ASSERT_EQ(Kroja_Part_Drawer(L"Arch").AddToAllSizes(grainIds), 0);

  GarmentStyle style;
  ASSERT_EQ(StyleOfDrawing({}, Reading(), style), 0);
  EXPECT_EQ(style.sizes, (std::vector<std::string>{"36", "38", "40"}));
  EXPECT_EQ(style.sample, 1);
  ASSERT_EQ(style.pieces.size(), 1u);
  const GarmentPiece& arch = style.pieces[0];
  ASSERT_EQ(arch.sizes.size(), 3u);
  const std::wstring groups[] = {L"Arch|36", L"Arch|38", L"Arch|40"};
  for (size_t s = 0; s < 3; ++s) {
    const GarmentShape& shape = arch.sizes[s];
    EXPECT_LE(Straying(shape.boundary, groups[s]), kChord + 1e-6) << style.sizes[s];
    EXPECT_EQ(shape.boundary.points.size(), arch.sizes[1].boundary.points.size());
    EXPECT_GT(shape.boundary.points.size(), 12u);  // the arc in many chords
    // The turn points are the grade points, each displaced as the drawing has it.
    ASSERT_EQ(shape.boundary.turns.size(), 4u);
    for (int number = 1; number <= 4; ++number) {
      Kroja_SizePoints copies;
      ASSERT_EQ(copies.AddCopies(copyOf(L"Arch|38", number)), 0);
      ZcGeVector3d want;
      ASSERT_TRUE(DisplacementOf(copies, FromUtf8(style.sizes[s]), want));
      bool found = false;
      for (size_t t = 0; t < 4; ++t) {
        const GarmentPoint base = arch.sizes[1].boundary.points[static_cast<size_t>(arch.sizes[1].boundary.turns[t])];
        const GarmentPoint here = shape.boundary.points[static_cast<size_t>(shape.boundary.turns[t])];
        const ZcGePoint3d at = positionOf(copyOf(std::wstring(L"Arch|38"), number));
        if (std::hypot(base.x - at.x, base.y - at.y) > 0.01) continue;
        found = true;
        EXPECT_NEAR(here.x - base.x, want.x, 0.01) << number << " " << style.sizes[s];
        EXPECT_NEAR(here.y - base.y, want.y, 0.01) << number << " " << style.sizes[s];
      }
      EXPECT_TRUE(found) << number;
    }
    ASSERT_EQ(shape.notches.size(), 1u);
    EXPECT_NEAR(shape.notches[0].angle, 180.0, 1e-6);
    ASSERT_EQ(shape.drillHoles.size(), 1u);
    EXPECT_TRUE(shape.hasGrainLine);
  }
  EXPECT_NEAR(arch.sizes[2].notches[0].at.x, 104, 1e-6);
  EXPECT_NEAR(arch.sizes[2].notches[0].at.y, 43, 1e-6);
  // The graded arc really differs between the sizes: the 40's top is higher.
  EXPECT_GT(arch.sizes[2].boundary.points[arch.sizes[2].boundary.points.size() / 2].y, 130.0);

  // Through the exchange files, both forms: every size and displacement back to a hundredth.
  for (GarmentForm form : {GarmentForm::Sample, GarmentForm::Nest}) {
    GarmentWriteOptions options;
    options.form = form;
    const GarmentFiles files = WriteGarmentFiles(style, options);
    GarmentStyle back;
    GarmentReadReport report;
    ASSERT_TRUE(ReadGarmentFiles(files.dxf, &files.rul, back, report)) << report.detail;
    back.name = style.name;
    fixture::ExpectSameShapes(style, back, 0.01);
  }
}

// What a size of the piece is in a drawing: its curves as fine points, its grade points' places.
struct SizeInDrawing {
  std::vector<GarmentPoint> along;
  std::vector<GarmentPoint> gradePoints;
};

TEST_F(ExchangeDrawingTest, ExportThenImportGivesBackEverySizeAndEveryDisplacement) {
  arched(L"Arch");
  grade(2, 4, 0);
  grade(3, 4, 6);
  const wchar_t* const sizeNames[] = {L"36", L"38", L"40"};
  std::map<std::wstring, SizeInDrawing> before;
  for (const wchar_t* size : sizeNames) {
    const std::wstring group = std::wstring(L"Arch|") + size;
    for (const ZcDbObjectId& id : curvesOf(group)) {
      ZcDbCurve* c = nullptr;
      ASSERT_EQ(zcdbOpenObject(c, id, ZcDb::kForRead), Zcad::eOk);
      double end = 0;
      c->getEndParam(end);
      for (int k = 0; k <= 200; ++k) {
        ZcGePoint3d q;
        c->getPointAtParam(end * k / 200, q);
        before[size].along.push_back({q.x, q.y});
      }
      c->close();
    }
    for (const ZcDbObjectId& id : gradePoints(members(group)))
      before[size].gradePoints.push_back({positionOf(id).x, positionOf(id).y});
  }
  GarmentStyle style;
  ASSERT_EQ(StyleOfDrawing({}, Reading(), style), 0);
  const GarmentFiles files = WriteGarmentFiles(style, GarmentWriteOptions());

  // A new drawing without sizes takes the file's.
  zcDocManagerPtr()->newDocument();
  GarmentStyle read;
  GarmentReadReport report;
  ASSERT_TRUE(ReadGarmentFiles(files.dxf, &files.rul, read, report)) << report.detail;
  StyleBuilding building;
  building.notchBlock = L"Notch";
  building.holeBlock = L"Holes";
  ASSERT_EQ(StyleToDrawing(read, building), 0);
  EXPECT_NE(FindLayer(L"^38"), nullptr);
  const auto& base = before[L"38"].gradePoints;
  for (const wchar_t* size : sizeNames) {
    const std::wstring group = std::wstring(L"Arch|") + size;
    const ZcDbObjectIdArray curves = curvesOf(group);
    ASSERT_EQ(curves.length(), 1) << size;  // the outline as one closed polyline
    ZcDbCurve* outline = nullptr;
    ASSERT_EQ(zcdbOpenObject(outline, curves[0], ZcDb::kForRead), Zcad::eOk);
    for (const GarmentPoint& p : before[size].along) {
      ZcGePoint3d on;
      ASSERT_EQ(outline->getClosestPointTo(ZcGePoint3d(p.x, p.y, 0), on), Zcad::eOk);
      EXPECT_LE(std::hypot(on.x - p.x, on.y - p.y), kChord + 1e-6) << size;
    }
    outline->close();
    // Every grade point back where it was in every size, so displaced from the base size as before.
    const ZcDbObjectIdArray copies = gradePoints(members(group));
    ASSERT_EQ(static_cast<size_t>(copies.length()), before[size].gradePoints.size()) << size;
    for (size_t i = 0; i < base.size(); ++i) {
      const GarmentPoint want = before[size].gradePoints[i];
      bool found = false;
      for (const ZcDbObjectId& id : copies) found = found || std::hypot(positionOf(id).x - want.x, positionOf(id).y - want.y) <= 0.01;
      EXPECT_TRUE(found) << size << " " << want.x << "," << want.y;
    }
  }
}

TEST_F(ExchangeDrawingTest, ADartDrawnToTheOutlineIsAnInternalLine) {
  ZcDbObjectIdArray curves;
  for (const auto& [x1, y1, x2, y2] : std::vector<std::array<double, 4>>{
           {0, 0, 40, 0}, {40, 0, 50, 30}, {50, 30, 60, 0}, {40, 0, 60, 0}, {60, 0, 100, 0}, {100, 0, 100, 80},
           {100, 80, 0, 80}, {0, 80, 0, 0}})  // the dart's legs met before the outline goes on
    curves.append(line(x1, y1, x2, y2));
  piece(L"Darted", curves);
  GarmentStyle style;
  ASSERT_EQ(StyleOfDrawing({}, Reading(), style), 0);
  ASSERT_EQ(style.pieces.size(), 1u);
  for (const GarmentShape& shape : style.pieces[0].sizes) {
    double area = 0;
    const auto& p = shape.boundary.points;
    for (size_t i = 0; i < p.size(); ++i) area += p[i].x * p[(i + 1) % p.size()].y - p[(i + 1) % p.size()].x * p[i].y;
    EXPECT_NEAR(area / 2, 8000, 1e-6);  // the whole rectangle, not the dart cut out of it
    ASSERT_EQ(shape.internalLines.size(), 1u);
    EXPECT_FALSE(shape.internalLines[0].closed);
    EXPECT_TRUE(shape.cutouts.empty());
  }
}

// The plotter's pens by layer as the settings name them, on what a sheet of the drawing holds.
TEST_F(ExchangeDrawingTest, PensComeFromTheLayersThroughTheSettings) {
  writeFile(root_ / "install" / "Config" / "Exchange.ini", "HpglPens=*':2;^*:3;*:1\nChordTolerance=0.1\n");
  Exchange_Settings::ReleaseTable();
  Exchange_Settings settings;
  EXPECT_EQ(settings.PenOfLayer(L"40'"), 2);
  EXPECT_EQ(settings.PenOfLayer(L"^38"), 3);
  EXPECT_EQ(settings.PenOfLayer(L"40"), 1);
  arched(L"Arch");
  const PlotSheet sheet = SheetOfEntities({}, settings, kChord);
  std::map<int, int> paths;
  for (const PlotPath& p : sheet.paths) ++paths[p.pen];
  // The piece as drawn (layer 0) and sizes 36 and 40 with pen 1, the base size 38 with pen 3; grade points
  // are not drawn.
  EXPECT_EQ(paths[1], 3 * 4);
  EXPECT_EQ(paths[3], 4);
  EXPECT_EQ(paths.count(2), 0u);
  Exchange_Settings::ReleaseTable();
}

TEST_F(ExchangeDrawingTest, APieceWithoutSizesIsTheSampleAlone) {
  // A drawing without size layers: the piece as drawn is the only size.
  for (const wchar_t* layer : {L"36", L"36'", L"^38", L"^38'", L"40", L"40'"}) {
    ZcDbLayerTableRecord* record = FindLayer(layer);
    ASSERT_NE(record, nullptr);
    ZcDbLayerTableRecord* open = nullptr;
    ASSERT_EQ(zcdbOpenObject(open, record->objectId(), ZcDb::kForWrite), Zcad::eOk);
    open->erase();
    open->close();
  }
  arched(L"Arch");
  GarmentStyle style;
  ASSERT_EQ(StyleOfDrawing({}, Reading(), style), 0);
  EXPECT_EQ(style.sizes, (std::vector<std::string>{"0"}));
  ASSERT_EQ(style.pieces.size(), 1u);
  EXPECT_LE(Straying(style.pieces[0].sizes[0].boundary, L"Arch|0"), kChord + 1e-6);
}

TEST_F(ExchangeDrawingTest, AStyleBecomesPiecesWithEverySizeBuiltAndGraded) {
  const GarmentStyle style = fixture::Style();
  StyleBuilding building;
  building.notchBlock = L"Notch";
  building.holeBlock = L"Holes";
  EXPECT_TRUE(PiecesAlreadyThere(style).empty());
  // The drawing's table (36, ^38, 40) is the style's; another table or another base size is not.
  EXPECT_FALSE(SizesDiffer(style));
  GarmentStyle other = style;
  other.sample = 0;
  EXPECT_TRUE(SizesDiffer(other));
  other.sample = 1;
  other.sizes[2] = "42";
  EXPECT_TRUE(SizesDiffer(other));
  ASSERT_EQ(StyleToDrawing(style, building), 0);
  EXPECT_EQ(PiecesAlreadyThere(style).size(), 2u);
  // The table installed (38 the base) and the groups of every size.
  EXPECT_NE(FindLayer(L"^38"), nullptr);
  EXPECT_NE(FindLayer(L"36'"), nullptr);
  for (const wchar_t* group : {L"FRONT|0", L"FRONT|36", L"FRONT|38", L"FRONT|40", L"BACK|0", L"BACK|40"})
    EXPECT_FALSE(members(group).isEmpty()) << group;
  // Grade points on the turn points, numbered alike in every size and displaced as the file says.
  EXPECT_EQ(gradePoints(members(L"FRONT|40")).length(), 5);
  const ZcGePoint3d corner38 = positionOf(copyOf(L"FRONT|38", 2)), corner40 = positionOf(copyOf(L"FRONT|40", 2));
  EXPECT_NEAR(corner38.x, 200, 1e-9);
  EXPECT_NEAR(corner40.x - corner38.x, 4, 1e-9);
  // The back's cut line on the cut-line layer of its size.
  int onCutLayer = 0;
  for (const ZcDbObjectId& id : members(L"BACK|40")) onCutLayer += layerOf(id) == L"40'";
  EXPECT_EQ(onCutLayer, 1);

  // Read back from the drawing it is the same style, within the chord tolerance.
  GarmentStyle back;
  ASSERT_EQ(StyleOfDrawing({}, Reading(), back), 0);
  ASSERT_EQ(back.sizes, style.sizes);
  ASSERT_EQ(back.pieces.size(), 2u);
  for (size_t p = 0; p < 2; ++p) {
    const GarmentPiece& want = style.pieces[p];
    const GarmentPiece* got = &back.pieces[0];
    for (const auto& piece : back.pieces) if (piece.name == want.name) got = &piece;
    EXPECT_EQ(got->quantity, want.quantity);
    for (size_t s = 0; s < 3; ++s) {
      const GarmentShape& a = want.sizes[s];
      const GarmentShape& b = got->sizes[s];
      for (const auto& q : a.boundary.points) EXPECT_LE(ToPolyline(b.boundary, q), kChord) << want.name << s;
      for (const auto& q : b.boundary.points) EXPECT_LE(ToPolyline(a.boundary, q), kChord) << want.name << s;
      ASSERT_EQ(b.notches.size(), a.notches.size());
      for (size_t i = 0; i < a.notches.size(); ++i) {
        EXPECT_LE(fixture::Gap(a.notches[i].at, b.notches[i].at), 1e-6);
        EXPECT_NEAR(a.notches[i].angle, b.notches[i].angle, 1e-6);
      }
      ASSERT_EQ(b.drillHoles.size(), a.drillHoles.size());
      ASSERT_EQ(b.internalLines.size(), a.internalLines.size());
      ASSERT_EQ(b.cutouts.size(), a.cutouts.size());
      ASSERT_EQ(b.hasGrainLine, a.hasGrainLine);
      if (a.hasGrainLine) {
        EXPECT_LE(fixture::Gap(a.grainStart, b.grainStart), 1e-6);
        EXPECT_LE(fixture::Gap(a.grainEnd, b.grainEnd), 1e-6);
      }
    }
  }
}

}  // namespace
