// SeamAllowanceTest.cpp: "Kroja:AddCutLine" on a graded square — the cut line of an edge in every size on
// the size's cut-line layer, outside the piece whichever way the outline runs, joined at the corner with
// the cut line of the neighbouring edge; refused input and undo leave the drawing exactly as it was.
#include "construction/Kroja_Cut.h"
#include "construction/Kroja_Cut_Cmd.h"
#include "construction/Kroja_Form.h"
#include "grading/GradeMoves.h"
#include "grading/Kroja_SizePoints.h"
#include "tests/module/seams/SeamsFixture.h"
#include "host/db/ZcDbSymbolTables.h"
#include "host/db/ZcDbArc.h"
#include "host/db/ZcDbPolyline.h"
#include "toolkit/CurveFunctions.h"
#include "toolkit/Extents.h"
#include "toolkit/Layers.h"
#include "toolkit/NumberText.h"
#include "toolkit/UI_Curve.h"
#include "toolkit/UI_Entity.h"

namespace {

const wchar_t* const kSizes[] = {L"36", L"38", L"40"};

// Whether two chords of a chain of points, not neighbours, cross.
bool ChordsCross(const std::vector<ZcGePoint3d>& p) {
  auto turn = [](const ZcGePoint3d& a, const ZcGePoint3d& b, const ZcGePoint3d& c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
  };
  for (size_t i = 0; i + 1 < p.size(); ++i)
    for (size_t j = i + 2; j + 1 < p.size(); ++j)
      if (turn(p[i], p[i + 1], p[j]) * turn(p[i], p[i + 1], p[j + 1]) < 0 &&
          turn(p[j], p[j + 1], p[i]) * turn(p[j], p[j + 1], p[i + 1]) < 0)
        return true;
  return false;
}

class SeamAllowanceTest : public SeamsFixture {
 protected:
  void SetUp() override {
    SeamsFixture::SetUp();
    CutWidth() = 10.0;
    sizes({L"36", L"^38", L"40"});
  }
  // A square piece whose top is a fit-point spline drawn right to left, its corner 3 moved by (6, 4) in 40.
  void curvedTopPiece() {
    ZcDbObjectIdArray curves;
    curves.append(line(0, 0, 100, 0));
    curves.append(line(100, 0, 100, 100));
    ZcGePoint3dArray fit;
    for (const auto& p : {ZcGePoint3d(100, 100, 0), ZcGePoint3d(50, 120, 0), ZcGePoint3d(0, 100, 0)}) fit.append(p);
    curves.append(add(new ZcDbSpline(fit)));
    curves.append(line(0, 100, 0, 0));
    piece(L"Front", curves);
    ASSERT_EQ(ApplyMoves(Kroja_SizePoints_Set(L"3"), {{L"40", true, true, 6, 4}}), 0);
  }
  void expectBottomCutLine() {
    RestoreLayerVisibility({{L"36", false}});
    run<Kroja_Cut_Cmd>({L"50,0", L"^C"});
    for (const wchar_t* size : kSizes) {
      const ZcDbObjectIdArray cuts = cutLines(size);
      ASSERT_EQ(cuts.length(), 1) << zcwinToUtf8(size) << zcwinToUtf8(transcript().c_str());
      expectSegment(cuts[0], {0, -10, 0}, {100, -10, 0});
    }
    EXPECT_FALSE(IsLayerVisible(FindLayer(L"36")));
    EXPECT_TRUE(IsLayerVisible(FindLayer(L"40")));
    ZcDbViewTable* views = nullptr;
    ASSERT_EQ(db()->getViewTable(views, ZcDb::kForRead), Zcad::eOk);
    EXPECT_FALSE(views->has(L"Kroja_Cut"));
    views->close();
  }
  // A square of 100 whose top edge, a fit-point spline, dips to (50, bottom) between x = 50 -+ halfWidth; its
  // cut line must keep 10 from the outline everywhere and not cross itself.
  void expectCutOverDip(double halfWidth, double bottom) {
    ZcDbObjectIdArray curves;
    curves.append(line(0, 0, 100, 0));
    curves.append(line(100, 0, 100, 100));
    ZcGePoint3dArray fit;
    for (const auto& p : {ZcGePoint3d(100, 100, 0), ZcGePoint3d(50 + halfWidth, 100, 0), ZcGePoint3d(50, bottom, 0),
                          ZcGePoint3d(50 - halfWidth, 100, 0), ZcGePoint3d(0, 100, 0)})
      fit.append(p);
    curves.append(add(new ZcDbSpline(fit)));
    curves.append(line(0, 100, 0, 0));
    piece(L"Front", curves);
    run<Kroja_Cut_Cmd>({std::to_wstring(50 + static_cast<int>(halfWidth)) + L",100", L"^C"});
    for (const wchar_t* size : kSizes) {
      SCOPED_TRACE(zcwinToUtf8(size));
      const ZcDbObjectIdArray cuts = cutLines(size);
      ASSERT_EQ(cuts.length(), 1) << zcwinToUtf8(transcript().c_str());
      UI_Curve cut(cuts[0]);
      std::vector<ZcGePoint3d> along;
      for (int i = 0; i <= 300; ++i) {
        ZcGePoint3d on;
        ASSERT_EQ(cut.PointAtDist(cut.Length() * i / 300, on), 0);
        along.push_back(on);
        double nearest = 1e9;
        for (const ZcDbObjectId& edge : curvesOf(std::wstring(L"Front|") + size)) {
          ZcGePoint3d foot;
          if (edge != cuts[0] && UI_Curve(edge).ClosestPoint(on, foot) == 0)
            nearest = std::min(nearest, on.distanceTo(foot));
        }
        EXPECT_NEAR(nearest, 10, 1e-3) << on.x << "," << on.y;
      }
      EXPECT_FALSE(ChordsCross(along));
    }
  }
  static void expectSegment(const ZcDbObjectId& id, const ZcGePoint3d& a, const ZcGePoint3d& b) {
    const ZcGePoint3d s = curveStart(id), e = curveEnd(id);
    const bool forward = s.distanceTo(a) < 1e-6;
    ExpectNear(s, forward ? a : b, 1e-6);
    ExpectNear(e, forward ? b : a, 1e-6);
  }
};

// The bottom edge in every size: a line 10 below it, on the cut-line layer, in the size group; a layer
// that was off is off again and no saved view is left.
TEST_F(SeamAllowanceTest, EdgeIsOffsetOutsideInEverySizeOfACounterclockwiseOutline) {
  gradedSquare(false);
  expectBottomCutLine();
}

TEST_F(SeamAllowanceTest, EdgeIsOffsetOutsideInEverySizeOfAClockwiseOutline) {
  gradedSquare(true);
  expectBottomCutLine();
}

// The right edge after the bottom one: in each size both cut lines run to the crossing of their offsets
// (the graded size 40's right edge leans, so its corner differs); the outer ends stay unjoined.
TEST_F(SeamAllowanceTest, SecondCutLineIsJoinedWithTheFirstAtTheSharedGradePoint) {
  gradedSquare(false);
  run<Kroja_Cut_Cmd>({L"W", L"5", L"50,0", L"100,50", L"^C"});
  EXPECT_DOUBLE_EQ(CutWidth(), 5);
  for (const wchar_t* size : kSizes) {
    SCOPED_TRACE(zcwinToUtf8(size));
    const ZcDbObjectIdArray cuts = cutLines(size);
    ASSERT_EQ(cuts.length(), 2) << zcwinToUtf8(transcript().c_str());
    const bool leans = std::wstring(size) == L"40";
    // Size 40's right edge runs from (100, 0) to (106, 104); its offset by 5 meets y = -5 here.
    const double len = std::sqrt(6.0 * 6 + 104.0 * 104);
    const ZcGeVector3d out(104 / len * 5, -6 / len * 5, 0);
    const ZcGePoint3d from = ZcGePoint3d(100, 0, 0) + out;
    const ZcGeVector3d along(6, 104, 0);
    const ZcGePoint3d corner = leans ? from + along * ((-5 - from.y) / 104) : ZcGePoint3d(105, -5, 0);
    const ZcGePoint3d top = leans ? ZcGePoint3d(106, 104, 0) + out : ZcGePoint3d(105, 100, 0);
    expectSegment(cuts[0], {0, -5, 0}, corner);
    expectSegment(cuts[1], corner, top);
  }
}

// A curved top edge (a fit-point spline) drawn from right to left: every size's cut line keeps 10 from its
// own edge and lies above it; a side point given inside the piece puts the allowance inside.
TEST_F(SeamAllowanceTest, SplineEdgeIsOffsetOutsideAndASidePointInsideTurnsItIn) {
  ASSERT_NO_FATAL_FAILURE(curvedTopPiece());
  const struct {
    std::initializer_list<std::wstring> input;
    double above;  // the sign of the cut line's side
  } cases[] = {{{L"50,120", L"^C"}, 1}, {{L"S", L"50,50", L"50,120", L"^C"}, -1}};
  for (const auto& c : cases) {
    for (const wchar_t* size : kSizes)
      for (const ZcDbObjectId& id : cutLines(size)) UI_Curve(id).Erase();
    run<Kroja_Cut_Cmd>(c.input);
    for (const wchar_t* size : kSizes) {
      SCOPED_TRACE(zcwinToUtf8(size));
      ZcDbObjectIdArray cuts;
      for (const ZcDbObjectId& id : cutLines(size))
        if (!id.isErased()) cuts.append(id);
      ASSERT_EQ(cuts.length(), 1) << zcwinToUtf8(transcript().c_str());
      UI_Curve cut(cuts[0]), edge(curvesOf(std::wstring(L"Front|") + size)[2]);
      const double length = cut.Length();
      for (int i = 1; i < 10; ++i) {
        ZcGePoint3d on, foot;
        ASSERT_EQ(cut.PointAtDist(length * i / 10, on), 0);
        ASSERT_EQ(edge.ClosestPoint(on, foot), 0);
        EXPECT_NEAR(on.distanceTo(foot), 10, 0.05) << i;
        EXPECT_GT((on.y - foot.y) * c.above, 0) << i;
      }
    }
  }
}

// A straight hem split by a grade point at (50, 0): the two halves' allowances run on in one line and are
// left meeting end to end, without a failed join.
TEST_F(SeamAllowanceTest, CutLinesOfAStraightSeamSplitByAGradePointMeetEndToEnd) {
  ZcDbObjectIdArray curves;
  for (const auto& l :
       {std::array{0, 0, 50, 0}, {50, 0, 100, 0}, {100, 0, 100, 100}, {100, 100, 0, 100}, {0, 100, 0, 0}})
    curves.append(line(l[0], l[1], l[2], l[3]));
  piece(L"Front", curves);
  run<Kroja_Cut_Cmd>({L"25,0", L"75,0", L"^C"});
  EXPECT_EQ(transcript().find(L"JoinWithNeighbour"), std::wstring::npos) << zcwinToUtf8(transcript().c_str());
  for (const wchar_t* size : kSizes) {
    SCOPED_TRACE(zcwinToUtf8(size));
    const ZcDbObjectIdArray cuts = cutLines(size);
    ASSERT_EQ(cuts.length(), 2);
    expectSegment(cuts[0], {0, -10, 0}, {50, -10, 0});
    expectSegment(cuts[1], {50, -10, 0}, {100, -10, 0});
  }
}

// A top edge dipping in tighter than the width: the cut line goes over the dip without the loop of the plain
// offset, 10 from the outline all along and never crossing itself, in every size.
TEST_F(SeamAllowanceTest, CutLineOverASwallowtailDipKeepsTheWidthAndDoesNotCrossItself) { expectCutOverDip(10, 92); }

TEST_F(SeamAllowanceTest, CutLineOverANarrowNotchKeepsTheWidthAndDoesNotCrossItself) { expectCutOverDip(6, 85); }

// A piece drawn as one closed polyline (its start and end at one grade point), its top bulging out as an arc,
// is one edge from its first vertex to its second: every size gets one closed cut line round it, 10 outside
// everywhere, though the edge's centre is the piece's own.
TEST_F(SeamAllowanceTest, ClosedPolylinePieceGetsOneCutLineRoundItInEverySize) {
  auto* band = new ZcDbPolyline;
  const double corners[][3] = {{0, 0, 0}, {200, 0, 0}, {200, 40, -0.1}, {0, 40, 0}};
  for (unsigned i = 0; i < 4; ++i) band->addVertexAt(i, ZcGePoint2d(corners[i][0], corners[i][1]), corners[i][2]);
  band->setClosed(true);
  const ZcDbObjectId outline = add(band);
  piece(L"Front", ZcDbObjectIdArray{outline});
  run<Kroja_Cut_Cmd>({L"100,0", L"^C"});
  for (const wchar_t* size : kSizes) {
    SCOPED_TRACE(zcwinToUtf8(size));
    const ZcDbObjectIdArray cuts = cutLines(size);
    ASSERT_EQ(cuts.length(), 1) << zcwinToUtf8(transcript().c_str());
    const ZcDbExtents box = EntityExtents(cuts[0]);
    ExpectNear(box.minPoint(), {-10, -10, 0}, 1e-6);
    EXPECT_NEAR(box.maxPoint().x, 210, 1e-6);
    EXPECT_GT(box.maxPoint().y, 50);  // above the arc's top
    // Away from its mitred corners the cut line keeps 10 from the outline, along the arc too.
    UI_Curve cut(cuts[0]), edge(outline);
    ZcGePoint3dArray mitres;
    ASSERT_EQ(UI_Entity(cuts[0]).collectPoints(mitres), 0);
    const double length = cut.Length();
    for (int i = 0; i < 80; ++i) {
      ZcGePoint3d on, foot;
      ASSERT_EQ(cut.PointAtDist(length * i / 80, on), 0);
      bool nearMitre = false;
      for (const ZcGePoint3d& m : mitres) nearMitre = nearMitre || m.distanceTo(on) < 15;
      if (nearMitre) continue;
      ASSERT_EQ(edge.ClosestPoint(on, foot), 0);
      EXPECT_NEAR(on.distanceTo(foot), 10, 1e-6) << i;
    }
  }
}

// A curve of the piece without grade points at its ends is no edge, nor is a curve of no piece.
TEST_F(SeamAllowanceTest, CurveWithoutGradePointsAtItsEndsIsNoEdge) {
  gradedSquare(false);
  const ZcDbObjectId inner = line(20, 20, 40, 20);
  ASSERT_EQ(Kroja_Form(L"Front", L"0").AddEntities(ZcDbObjectIdArray{inner}), 0);
  Kroja_Cut cut;
  EXPECT_FALSE(cut.SetEdge(inner));
  EXPECT_FALSE(cut.SetEdge(line(20, 30, 40, 30)));
  EXPECT_EQ(cut.ApplyToAllSizes(), Kroja_Cut::kNotReady);
  cut.firstNumber = cut.secondNumber = 1;
  EXPECT_EQ(cut.ApplyToAllSizes(), Kroja_Cut::kNotReady);
}

class SeamAllowanceWithoutSizesTest : public SeamsFixture {};

// Every layer but "0" would be a size: a drawing without sizes answers 24 and draws nothing.
TEST_F(SeamAllowanceWithoutSizesTest, DrawingWithoutSizesGetsNoCutLine) {
  square(L"Front", 100);
  const auto before = drawing();
  Kroja_Cut cut;
  ASSERT_TRUE(cut.SetEdge(curvesOf(L"Front|0")[0]));
  EXPECT_EQ(cut.ApplyToAllSizes(), Kroja_Cut::kNoSizes);
  EXPECT_EQ(drawing(), before);
}

// A corner between a spline and a line: the curved top's allowance and then the right side's meet at one
// point in every size, the side's allowance run on and the top's carried on along its end tangent.
TEST_F(SeamAllowanceTest, SplineAndLineCutLinesAreJoinedAtTheirCorner) {
  ASSERT_NO_FATAL_FAILURE(curvedTopPiece());
  run<Kroja_Cut_Cmd>({L"50,120", L"100,50", L"^C"});
  EXPECT_EQ(transcript().find(L"JoinWithNeighbour"), std::wstring::npos) << zcwinToUtf8(transcript().c_str());
  for (const wchar_t* size : kSizes) {
    SCOPED_TRACE(zcwinToUtf8(size));
    const ZcDbObjectIdArray cuts = cutLines(size);
    ASSERT_EQ(cuts.length(), 2) << zcwinToUtf8(transcript().c_str());
    const ZcDbObjectIdArray outline = curvesOf(std::wstring(L"Front|") + size);
    // The side's cut line is the line; the corner is its end nearer to the top.
    const ZcDbObjectId side = UI_Curve(cuts[0]).curve && ZcDbLine::cast(UI_Curve(cuts[0]).curve) ? cuts[0] : cuts[1];
    const ZcDbObjectId top = side == cuts[0] ? cuts[1] : cuts[0];
    const ZcGePoint3d corner = UI_Curve(side).NearerEnd(curveEnd(outline[1]));
    ExpectNear(UI_Curve(top).NearerEnd(corner), corner, 1e-4);
    ZcGePoint3d foot;  // on the side's line, which the corner lies beyond the end of
    ASSERT_EQ(FootOnCurve(corner, outline[1], foot), 0);
    EXPECT_NEAR(foot.distanceTo(corner), 10, 1e-6);
    EXPECT_GT(corner.y, curveEnd(outline[1]).y);  // above the side's top end, outside the piece
  }
}

// Refused picks, widths and Escape: a line saying why where there is one, the width kept, nothing drawn.
TEST_F(SeamAllowanceTest, RefusedInputLeavesTheDrawingAsItWas) {
  gradedSquare(false);
  line(300, 0, 400, 0);
  const struct {
    const char* name;
    std::initializer_list<std::wstring> input;
    const wchar_t* line;
  } cases[] = {
      {"pick on nothing", {L"500,500", L"^C"}, L"Nothing lies under the pick box."},
      {"curve of no piece", {L"350,0", L"^C"}, L"The picked curve is not an edge of a piece between two grade points"},
      {"width 0", {L"W", L"0", L"^C"}, L"The width must be a number above 0.01"},
      {"negative width", {L"W", L"-4", L"^C"}, L"The width must be a number above 0.01"},
      {"text for the width", {L"W", L"wide", L"^C"}, nullptr},
      {"escape at the width", {L"W", L"^C"}, nullptr},
      {"escape at the side point", {L"S", L"^C", L"^C"}, nullptr},
      {"escape at the edge", {L"^C"}, nullptr},
  };
  for (const auto& c : cases) {
    const auto before = drawing();
    output_.clear();
    answer(c.input);
    Kroja_Cut_Cmd().Execute();
    EXPECT_EQ(drawing(), before) << c.name;
    EXPECT_DOUBLE_EQ(CutWidth(), 10) << c.name;
    if (c.line) {
      EXPECT_NE(transcript().find(c.line), std::wstring::npos) << c.name << zcwinToUtf8(transcript().c_str());
    }
    std::wstring rest;
    while (!input_.empty()) input_.readLine(L"", rest);
  }
}

// A top edge curving in tighter than the width has no allowance outside it: a line says so in every size
// and nothing is drawn.
TEST_F(SeamAllowanceTest, EdgeTighterThanTheWidthSaysSoAndDrawsNothing) {
  ZcDbObjectIdArray curves;
  curves.append(line(0, 0, 100, 0));
  curves.append(line(100, 0, 100, 100));
  // Through (100, 100), (50, 80) and (0, 100): radius 72.5 about (50, 152.5).
  const ZcGePoint3d centre(50, 152.5, 0);
  curves.append(add(new ZcDbArc(centre, 72.5, std::atan2(-52.5, -50), std::atan2(-52.5, 50))));
  curves.append(line(0, 100, 0, 0));
  piece(L"Front", curves);
  CutWidth() = 80;
  const auto before = drawing();
  run<Kroja_Cut_Cmd>({L"50,80", L"^C"});
  EXPECT_EQ(drawing(), before);
  for (const wchar_t* size : kSizes) {
    const std::wstring said =
        std::wstring(L"\nNo seam allowance of this width fits along the edge on that side in size ") + size + L" !";
    EXPECT_NE(transcript().find(said), std::wstring::npos) << zcwinToUtf8(transcript().c_str());
  }
}

// A stray line on size 36's cut-line layer by the bottom edge's corner, parallel to the bottom's cut line: the
// corner cannot be closed in 36, which is reported; the cut line is drawn in every size all the same.
TEST_F(SeamAllowanceTest, CornerThatCannotBeClosedIsReportedAndTheOtherSizesGoOn) {
  gradedSquare(false);
  ZcDbLayerTableRecord* layer = nullptr;
  ASSERT_EQ(GetOrCreateLayer(L"36'", layer), 0);
  layer->close();
  ZcDbObjectIdArray ids;
  ids.append(line(110, -20, 120, -20));
  ASSERT_EQ(Kroja_Form(L"Front", L"36").AddEntities(ids), 0);  // puts it on the size's layer
  ZcDbEntity* stray = nullptr;
  ASSERT_EQ(zcdbOpenObject(stray, ids[0], ZcDb::kForWrite), Zcad::eOk);
  stray->setLayer(L"36'");
  stray->close();
  run<Kroja_Cut_Cmd>({L"50,0", L"^C"});
  for (const wchar_t* size : kSizes) {
    SCOPED_TRACE(zcwinToUtf8(size));
    const ZcDbObjectIdArray cuts = cutLines(size);
    ASSERT_EQ(cuts.length(), std::wstring(size) == L"36" ? 2 : 1) << zcwinToUtf8(transcript().c_str());
    expectSegment(cuts[std::wstring(size) == L"36" ? 1 : 0], {0, -10, 0}, {100, -10, 0});
  }
  const std::wstring said = transcript();
  const size_t report = said.find(L"Kroja_Cut::JoinWithNeighbour");
  ASSERT_NE(report, std::wstring::npos) << zcwinToUtf8(said.c_str());
  EXPECT_EQ(said.find(L"Kroja_Cut::JoinWithNeighbour", report + 1), std::wstring::npos);
}

// One undo after each edge gives back the drawing as it was before that edge, the join included.
TEST_F(SeamAllowanceTest, UndoAfterEachEdgeGivesBackTheDrawingExactly) {
  gradedSquare(false);
  const auto none = drawing();
  run<Kroja_Cut_Cmd>({L"50,0", L"^C"});
  const auto one = drawing();
  ASSERT_NE(one, none);
  run<Kroja_Cut_Cmd>({L"100,50", L"^C"});
  ASSERT_NE(drawing(), one);
  undo();
  EXPECT_EQ(drawing(), one);
  undo();
  EXPECT_EQ(drawing(), none);
}

}  // namespace
