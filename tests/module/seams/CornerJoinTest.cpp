// CornerJoinTest.cpp: the corner shapes on known geometry — cut lines that stop short and that cross (an
// acute angle), the closing line to the seam's end, square and at 45 degrees — and their refusals.
#include "construction/Corner_Cmd.h"
#include <cmath>

#include "construction/Kroja_Corner_Join_Angle.h"
#include "construction/Kroja_Corner_Join_ByMirrors.h"
#include "construction/Kroja_Corner_Join_ExtendBothCut.h"
#include "construction/Kroja_Corner_Join_ExtendBothSeam.h"
#include "construction/Kroja_Corner_Join_ExtendOneSeam.h"
#include "tests/module/seams/SeamsFixture.h"

namespace {

class CornerJoinTest : public SeamsFixture {
 protected:
  static void expectSegment(const ZcDbObjectId& id, const ZcGePoint3d& a, const ZcGePoint3d& b) {
    const ZcGePoint3d s = curveStart(id), e = curveEnd(id);
    const bool forward = s.distanceTo(a) < 1e-3;
    ExpectNear(s, forward ? a : b, 1e-3);
    ExpectNear(e, forward ? b : a, 1e-3);
  }
};

// Perpendicular cut lines that stop short run on to their crossing; crossing ones at an acute angle are
// trimmed there, each keeping its longer piece.
TEST_F(CornerJoinTest, BothCutLinesEndAtTheirCrossing) {
  const struct {
    const char* name;
    double a[4], b[4];
    ZcGePoint3d keptA[2], keptB[2];
  } cases[] = {
      {"stop short", {0, 0, 50, 0}, {60, 10, 60, 80}, {{0, 0, 0}, {60, 0, 0}}, {{60, 0, 0}, {60, 80, 0}}},
      {"acute crossing", {0, 0, 100, 0}, {60, -20, 90, 70}, {{0, 0, 0}, {200.0 / 3, 0, 0}},
       {{200.0 / 3, 0, 0}, {90, 70, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Kroja_Corner_Join_ExtendBothCut join;
    join.first = line(c.a[0], c.a[1], c.a[2], c.a[3]);
    join.second = line(c.b[0], c.b[1], c.b[2], c.b[3]);
    ASSERT_EQ(join.Join(), 0);
    expectSegment(join.first, c.keptA[0], c.keptA[1]);
    expectSegment(join.second, c.keptB[0], c.keptB[1]);
    EXPECT_TRUE(join.made.ids.isEmpty());
  }
}

TEST_F(CornerJoinTest, SameOrParallelCutLinesAreRefusedUnchanged) {
  Kroja_Corner_Join_ExtendBothCut join;
  join.first = join.second = line(0, 0, 10, 0);
  EXPECT_EQ(join.Join(), Kroja_Corner_Join_ExtendBothCut::kSameCutLine);
  join.second = line(0, 5, 10, 5);
  const auto before = drawing();
  EXPECT_EQ(join.Join(), Kroja_Corner::kCurvesDoNotMeet);
  EXPECT_EQ(drawing(), before);
  Kroja_Corner_Join_ExtendBothCut none;
  EXPECT_EQ(none.Join(), Kroja_Corner::kInvalidCurves);
}

// The seam shapes on two corners, allowances 10, every cut line stopping short of the corner.
// Right angle: the hem y = 0 up to (100, 0) and the side x = 100; A the hem's cut line, B the side's, the
// side the outline (the hem the second outline). Acute angle (63.4 degrees): the same hem and a side leaning
// in from (100, 0) to (50, 100); A the side's cut line, B the hem's, the hem the outline (the side the second
// outline). The side's cut line, 10 out along n = (2, 1) / sqrt 5, meets the hem line at x = 100 + 5 sqrt 5
// and the hem's cut line y = -10 at x = 100 + 5 sqrt 5 + 5 (the leaning side itself meets it at x = 105).
// One seam: A to the outline at P, Q the foot on B from the outline's end at the corner; both seams: A to the
// outline, B to the second outline; square: Q the foot on B from P; 45: the line P-Q turned by 45 degrees to
// meet B as B then runs, so Q lies 10 (the distance P-Q) along B from the foot, back towards B's far end at
// the acute corner (turned the other way the line would meet B only beyond the foot).
TEST_F(CornerJoinTest, ClosingLinesOfTheSeamShapesOnARightAndAnAcuteAngle) {
  const double root5 = std::sqrt(5.0);
  const ZcGeVector3d out = ZcGeVector3d(2, 1, 0) / root5 * 10, along = ZcGeVector3d(-1, 2, 0) / root5;
  const ZcGePoint3d sideCutStart = ZcGePoint3d(100, 0, 0) + out, sideCutEnd = ZcGePoint3d(50, 100, 0) + out;
  const double px = 100 + 5 * root5;
  struct Corner {
    double outline[4], secondOutline[4], a[4], b[4];  // A from its far end, B to its far end
  };
  const Corner right{{100, 0, 100, 100}, {0, 0, 100, 0}, {0, -10, 90, -10}, {110, 5, 110, 100}};
  const ZcGePoint3d aFrom = sideCutStart + along * 2;
  const Corner acute{{0, 0, 100, 0}, {100, 0, 50, 100}, {sideCutEnd.x, sideCutEnd.y, aFrom.x, aFrom.y}, {90, -10, 0, -10}};
  const struct {
    const char* name;
    const Corner& corner;
    int shape;  // 0 one seam, 1 both seams, else the angle
    ZcGePoint3d p, q;
  } cases[] = {
      {"right, one seam", right, 0, {100, -10, 0}, {110, 0, 0}},
      {"right, both seams", right, 1, {100, -10, 0}, {110, 0, 0}},
      {"right, square", right, 90, {100, -10, 0}, {110, -10, 0}},
      {"right, 45", right, 45, {100, -10, 0}, {110, 0, 0}},
      {"acute, one seam", acute, 0, {px, 0, 0}, {100, -10, 0}},
      {"acute, both seams", acute, 1, {px, 0, 0}, {105, -10, 0}},
      {"acute, square", acute, 90, {px, 0, 0}, {px, -10, 0}},
      {"acute, 45", acute, 45, {px, 0, 0}, {px - 10, -10, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Corner& k = c.corner;
    std::unique_ptr<Kroja_Corner> join;
    if (c.shape == 0) {
      join = std::make_unique<Kroja_Corner_Join_ExtendOneSeam>();
    } else if (c.shape == 1) {
      auto both = std::make_unique<Kroja_Corner_Join_ExtendBothSeam>();
      both->secondOutline = line(k.secondOutline[0], k.secondOutline[1], k.secondOutline[2], k.secondOutline[3]);
      join = std::move(both);
    } else {
      join = std::make_unique<Kroja_Corner_Join_Angle>(c.shape);
    }
    join->outline = line(k.outline[0], k.outline[1], k.outline[2], k.outline[3]);
    join->first = line(k.a[0], k.a[1], k.a[2], k.a[3]);
    join->second = line(k.b[0], k.b[1], k.b[2], k.b[3]);
    ASSERT_EQ(join->Join(), 0);
    ASSERT_EQ(join->made.ids.length(), 1);
    expectSegment(join->made.ids[0], c.p, c.q);
    expectSegment(join->first, {k.a[0], k.a[1], 0}, c.p);
    expectSegment(join->second, c.q, {k.b[2], k.b[3], 0});
  }
}

TEST_F(CornerJoinTest, SeamShapesRefuseMissingOrRepeatedCurves) {
  Kroja_Corner_Join_Angle join(90);
  EXPECT_EQ(join.Join(), Kroja_Corner::kInvalidCurves);
  join.outline = join.first = line(0, 0, 10, 0);
  join.second = line(20, 0, 20, 10);
  EXPECT_EQ(join.Join(), Kroja_Corner::kSameCurves);
}

// "Kroja:Corner": kind 1 closes two picked cut lines and one undo gives them back; kinds 4 and 3 draw their
// closing lines; Escape at any prompt changes nothing.
TEST_F(CornerJoinTest, CornerCommandJoinsThePickedCurvesAndUndoGivesThemBack) {
  const ZcDbObjectId a = line(0, -10, 90, -10), b = line(110, 5, 110, 100);
  line(100, 0, 100, 100);
  line(0, 0, 100, 0);
  const auto before = drawing();
  run<Corner_Cmd>({L"1", L"45,-10", L"110,50"});
  expectSegment(a, {0, -10, 0}, {110, -10, 0});
  expectSegment(b, {110, -10, 0}, {110, 100, 0});
  undo();
  EXPECT_EQ(drawing(), before);

  run<Corner_Cmd>({L"4", L"100,50", L"45,-10", L"110,50"});
  EXPECT_EQ(drawing().size(), before.size() + 1) << zcwinToUtf8(transcript().c_str());
  expectSegment(a, {0, -10, 0}, {100, -10, 0});
  undo();
  EXPECT_EQ(drawing(), before);

  using Input = std::initializer_list<std::wstring>;
  for (Input input : {Input{L"^C"}, Input{L"1", L"45,-10", L"^C"}, Input{L"6", L"100,50", L"45,-10", L"^C"}}) {
    output_.clear();
    run<Corner_Cmd>(input);
    EXPECT_EQ(drawing(), before);
    std::wstring rest;
    while (!input_.empty()) input_.readLine(L"", rest);
  }
  run<Corner_Cmd>({L"3", L"50,0", L"100,50", L"45,-10", L"110,50"});
  EXPECT_EQ(drawing().size(), before.size() + 1) << zcwinToUtf8(transcript().c_str());
  expectSegment(b, {110, 0, 0}, {110, 100, 0});
  undo();
  EXPECT_EQ(drawing(), before);
}

// Refused corners leave the drawing as it was and say why once, on a line of their own.
TEST_F(CornerJoinTest, CornerCommandRefusalsSayWhyOnce) {
  line(0, -10, 90, -10);
  line(0, -30, 90, -30);
  line(110, 5, 110, 100);
  line(100, 0, 100, 100);
  line(0, 0, 100, 0);
  const struct {
    const char* name;
    std::initializer_list<std::wstring> input;
    const wchar_t* line;
  } cases[] = {
      {"same cut line twice", {L"1", L"45,-10", L"45,-10"}, L"The same curve was picked twice"},
      {"parallel cut lines", {L"1", L"45,-10", L"45,-30"}, L"The curves do not meet, even when extended"},
      {"parallel to the outline", {L"2", L"50,0", L"45,-10", L"110,50"}, L"The curves do not meet, even when extended"},
      {"outline picked again as B", {L"4", L"100,50", L"45,-10", L"100,50"}, L"The same curve was picked twice"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto before = drawing();
    output_.clear();
    run<Corner_Cmd>(c.input);
    EXPECT_EQ(drawing(), before);
    const std::wstring said = transcript(), line = std::wstring(L"\n") + c.line;
    const size_t at = said.find(line);
    EXPECT_NE(at, std::wstring::npos) << zcwinToUtf8(said.c_str());
    if (at != std::wstring::npos) {
      EXPECT_EQ(said.find(line, at + 1), std::wstring::npos);
    }
    EXPECT_EQ(said.find(L" es: "), std::wstring::npos) << zcwinToUtf8(said.c_str());
    std::wstring rest;
    while (!input_.empty()) input_.readLine(L"", rest);
  }
}

// A hem corner whose side leans in (from (100, 0) to (90, 100)), allowances 10: the outline is the hem, A the
// side's cut line, B the hem's, stopping short. A runs on to the hem line at P; B ends where it meets A
// mirrored about the hem line (choice 0, the nearer to the hem's far end) or that image mirrored square to
// the hem (choice 1); a right angle has one image. The images leave nothing in the drawing.
TEST_F(CornerJoinTest, MirroredCornerEndsBOnTheChosenImageOfA) {
  const double px = 100 + std::sqrt(10100.0) / 10;  // the side's offset by 10 meets y = 0 here
  const struct {
    const char* name;
    double a[4];
    int choice;
    ZcGePoint3d p, q;
  } cases[] = {
      {"folded", {px - 0.5, 5, px - 10, 100}, 0, {px, 0, 0}, {px - 1, -10, 0}},
      {"turned back", {px - 0.5, 5, px - 10, 100}, 1, {px, 0, 0}, {px + 1, -10, 0}},
      {"right angle", {110, 5, 110, 100}, 1, {110, 0, 0}, {110, -10, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Kroja_Corner_Join_ByMirrors join;
    join.outline = line(0, 0, 100, 0);
    join.first = line(c.a[0], c.a[1], c.a[2], c.a[3]);
    join.second = line(0, -10, 90, -10);
    join.mirrorChoice = c.choice;
    const size_t entities = drawing().size();
    ASSERT_EQ(join.Join(), 0);
    EXPECT_EQ(drawing().size(), entities + 1);
    ASSERT_EQ(join.made.ids.length(), 1);
    expectSegment(join.made.ids[0], c.p, c.q);
    expectSegment(join.first, c.p, {c.a[2], c.a[3], 0});
    expectSegment(join.second, {0, -10, 0}, c.q);
  }
  Kroja_Corner_Join_ByMirrors none;
  none.first = line(0, 0, 10, 0);
  EXPECT_EQ(none.Join(), Kroja_Corner::kInvalidCurves);
}

// "Kroja:Corner" keyword 6: both images of A are shown while B is picked, and the one the user points at is
// the one B ends on; the images are gone afterwards and one undo gives the corner back.
TEST_F(CornerJoinTest, MirroredCornerCommandEndsBOnTheImagePointedAt) {
  const double px = 100 + std::sqrt(10100.0) / 10;
  line(0, 0, 100, 0);
  const ZcDbObjectId b = line(0, -10, 90, -10);
  line(px - 0.5, 5, px - 10, 100);
  const auto before = drawing();
  const struct {
    const char* name;
    std::wstring pointed;
    double qx;
  } cases[] = {{"folded", L"105,-40", px - 1}, {"turned back", L"115,-40", px + 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    run<Corner_Cmd>({L"6", L"50,0", std::to_wstring(px - 5) + L",50", c.pointed, L"45,-10"});
    EXPECT_EQ(drawing().size(), before.size() + 1) << zcwinToUtf8(transcript().c_str());
    expectSegment(b, {0, -10, 0}, {c.qx, -10, 0});
    undo();
    EXPECT_EQ(drawing(), before);
  }
}

}  // namespace
