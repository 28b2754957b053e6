// MeasureTest.cpp: the measuring tape along arcs, splines and closed curves, straight and to a typed
// length; its live text as transient graphics that a cancel removes; and whole-entity measuring.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "construction/FullEntityMeasure_Cmd.h"
#include "construction/Kroja_Miarka.h"
#include "construction/Measure_Cmd.h"
#include "construction/Measure_Text.h"
#include "host/db/ZcDbArc.h"
#include "host/db/ZcDbPolyline.h"
#include "host/db/ZcDbSpline.h"
#include "host/ed/ZcEdTracking.h"
#include "host/render/ZcRender.h"
#include "tests/module/pieces/PiecesFixture.h"
#include "toolkit/SSGet.h"
#include "toolkit/UI_Entity.h"

namespace {

// Measures curves whose lengths are known by arithmetic or by dense sampling, and compares them
// with what the commands report. Most tests queue a start point and tracking events, run a command
// and read its result. The live text tests use no events: they attach a Measure_Text to a tape,
// set the points and the base curve by hand, and call NotifyUpdate() so that the text can be
// examined in the middle of tracking.
constexpr double kPi = 3.141592653589793;

class MeasureTest : public PiecesFixture {
 protected:
  void SetUp() override {
    PiecesFixture::SetUp();
    zcedGrReadReset();
  }
  void TearDown() override {
    zcedGrReadReset();
    PiecesFixture::TearDown();
  }
  // Runs the tape with the start point and tracking lines; the length it ended with, -1 when cancelled.
  double measure(const std::wstring& start, std::initializer_list<std::wstring> tracking) {
    // The start point must be queued ahead of the tracking lines, since both go through the same
    // queue and are read in order.
    answer({start});
    answer(tracking);
    Measure_Cmd command;
    command.Execute();
    return command.measured;
  }
  // std::to_wstring writes six decimals, so 70.71 is sent as 70.710000.
  static std::wstring move(double x, double y) { return L"move " + std::to_wstring(x) + L"," + std::to_wstring(y); }
  static ZcDbObjectId closedSquare(double side) {
    auto* square = new ZcDbPolyline;
    const ZcGePoint2d corners[] = {{0, 0}, {side, 0}, {side, side}, {0, side}};
    for (unsigned i = 0; i < 4; ++i) square->addVertexAt(i, corners[i]);
    // The last side, from (0, side) back to the origin, comes from this flag and not from a fifth
    // vertex.
    square->setClosed(true);
    return add(square);
  }
  // The ids of the live (not erased) entities of model space.
  std::vector<ZcDbObjectId> liveEntities() {
    std::vector<ZcDbObjectId> ids;
    ZcDbObjectPointer<ZcDbBlockTableRecord> space(db()->modelSpaceId(), ZcDb::kForRead);
    // The ids keep the order of the block's own list, so two results can be compared directly to
    // see whether anything was added or removed.
    for (const ZcDbObjectId& id : space->entityIds())
      if (!id.isErased()) ids.push_back(id);
    return ids;
  }
  std::string savedText() {
    const auto path = root_ / "saved.dxf";
    EXPECT_EQ(db()->saveAs(path.wstring().c_str()), Zcad::eOk);
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
};

TEST_F(MeasureTest, AQuarterArcOfRadius100Measures157_08) {
  add(new ZcDbArc(ZcGePoint3d(0, 0, 0), 100, 0, kPi / 2));
  // A quarter of the circumference is 100 * pi / 2 = 157.0796, which the transcript shows with two
  // decimals.
  EXPECT_NEAR(measure(L"100,0", {move(70.71, 70.71), move(0, 100), L"enter"}), 157.08, 0.005);
  EXPECT_NE(transcript().find(L"Length: 157.08"), std::wstring::npos) << transcript();
}

TEST_F(MeasureTest, ASplineMeasuresItsSampledLength) {
  ZcGePoint3dArray fit;
  // x grows by 10 while y cycles through 0, 6 and 12. The last point, i = 11, is (110, 12), where
  // the tape's last move goes.
  for (int i = 0; i < 12; ++i) fit.append(ZcGePoint3d(i * 10.0, (i % 3) * 6.0, 0));
  const ZcDbObjectId spline = add(new ZcDbSpline(fit));
  double sampled = 0;
  {
    // The inner block closes the spline before the measuring command has to open it.
    ZcDbObjectPointer<ZcDbSpline> curve(spline, ZcDb::kForRead);
    double p0 = 0, p1 = 0;
    curve->getStartParam(p0);
    curve->getEndParam(p1);
    ZcGePoint3d previous, point;
    curve->getPointAtParam(p0, previous);
    // The sum of 20000 short chords stands in for the true length. Chords never exceed the curve
    // they span, so the sum can only fall slightly short, well within the relative tolerance of
    // 1e-4 used below.
    for (int i = 1; i <= 20000; ++i) {
      curve->getPointAtParam(p0 + (p1 - p0) * i / 20000, point);
      sampled += previous.distanceTo(point);
      previous = point;
    }
  }
  EXPECT_NEAR(measure(L"0,0", {move(50, 6), move(110, 12), L"enter"}), sampled, sampled * 1e-4);
}

TEST_F(MeasureTest, OnAClosedCurveTheTapeMeasuresTheWayTheCursorWent) {
  const struct {
    const wchar_t* name;
    bool circle;
    std::wstring start;
    std::vector<std::wstring> moves;
    // Two ways lead to each end point, and only the path of the moves tells them apart. On the
    // circle of radius 50 the quarter is 25 * pi = 78.54, while the other way round would be
    // 235.62. On the square both cases cover 50 + 50 = 100 of a perimeter of 400, and the wrong
    // way would give 300.
    double length;
  } cases[] = {
      // Anticlockwise and clockwise from the circle's seam.
      {L"circle, anticlockwise", true, L"50,0", {move(35.36, 35.36), move(0, 50)}, 25 * kPi},
      {L"circle, clockwise", true, L"50,0", {move(48, -14), move(35.36, -35.36), move(0, -50)}, 25 * kPi},
      // Along the square from the middle of its first side, forwards and back across its start corner.
      {L"square, forwards", false, L"50,0", {move(100, 20), move(100, 50)}, 100},
      {L"square, backwards", false, L"50,0", {move(10, 0), move(0, 10), move(0, 50)}, 100},
  };
  for (const auto& c : cases) {
    const ZcDbObjectId curve = c.circle ? circle(0, 0, 50) : closedSquare(100);
    answer({c.start});
    for (const auto& m : c.moves) answer({m});
    answer({L"enter"});
    Measure_Cmd command;
    command.Execute();
    EXPECT_NEAR(command.measured, c.length, 0.01) << c.name;
    // The circle and the square both pass through the start point (50, 0), so a curve left over
    // from one case could be picked up by the next.
    UI_Entity(curve).erase();
  }
}

TEST_F(MeasureTest, ATypedLengthPutsTheEndThatFarAlongTheCurveOnTheCursorsSide) {
  line(0, 0, 100, 0);
  // The cursor stands to the left of the start, so the typed length is taken that way: 50 - 12.5 =
  // 37.5. The comma is read as a decimal sign.
  answer({L"50,0", move(40, 0), L"type 12,5"});
  Kroja_Miarka tape;
  EXPECT_EQ(tape.Track(), 180);  // the input ran out after the typing
  EXPECT_NEAR(tape.endPoint.x, 37.5, 1e-6);
  EXPECT_NEAR(tape.MeasuredLength(), 12.5, 1e-6);
}

TEST_F(MeasureTest, FarFromEveryCurveTheTapeMeasuresStraight) {
  line(0, 0, 100, 0);
  // The start is 100 away from the line, so the result is the straight distance: offsets of 30 and
  // 40 give 50. Space finishes the tape just as Enter does.
  EXPECT_NEAR(measure(L"0,100", {move(30, 140), L"space"}), 50, 1e-9);
}

TEST_F(MeasureTest, TheLiveTextIsShownButNeverSavedAndEscapeLeavesNothing) {
  line(0, 0, 100, 0);
  const std::vector<ZcDbObjectId> before = liveEntities();
  {
    Kroja_Miarka tape;
    Measure_Text text;
    tape.Attach(&text);
    tape.startPoint = ZcGePoint3d(0, 0, 0);
    // No tracking events arrive here, so the cursor is set along with the end point.
    tape.endPoint = tape.lastCursor = ZcGePoint3d(60, 0, 0);
    tape.Announce();
    // The line was the first entity added, so it is the front of the list.
    tape.SetBaseCurve(liveEntities().front());
    tape.NotifyUpdate();
    // Paused: the renderer shows the text above the line, the file does not have it.
    ZcRenderOptions window;
    window.useWindow = true;
    window.windowMin = ZcGePoint3d(0, -20, 0);
    window.windowMax = ZcGePoint3d(100, 20, 0);
    // The two option sets differ only in `transients`, so any difference between the pictures must
    // come from the live text.
    ZcRenderOptions without = window;
    without.transients = false;
    const auto shown = zcrenderPixels(db(), 200, 80, window);
    const auto hidden = zcrenderPixels(db(), 200, 80, without);
    EXPECT_NE(shown, hidden);
    EXPECT_EQ(savedText().find("MTEXT"), std::string::npos);
    // Nor can it be picked.
    EXPECT_EQ(SelectAroundAll(ZcGePoint3d(60, 0, 0), 5).length(), 1);
  }
  // The tape and its text have been destroyed at this point, and model space must hold the same
  // entities as before they were made.
  EXPECT_EQ(liveEntities(), before);
  // The same check through the whole command: Escape leaves no text and prints no length.
  measure(L"0,0", {move(60, 0), L"esc"});
  EXPECT_EQ(liveEntities(), before);
  EXPECT_EQ(transcript().find(L"Length:"), std::wstring::npos);
}

TEST_F(MeasureTest, TheLiveTextReadsUprightOnEitherSideOfTheCurve) {
  const ZcDbObjectId hem = line(0, 0, 100, 0);
  const ZcDbObjectId side = line(200, 0, 200, 100);
  const struct {
    ZcDbObjectId curve;
    ZcGePoint3d start, end;
    // The text follows the direction of the curve, 0 along the hem and pi / 2 along the side seam,
    // and must not turn over when the cursor crosses to the other side.
    double rotation;
  } cases[] = {{hem, {0, 0, 0}, {50, 3, 0}, 0},          {hem, {0, 0, 0}, {50, -3, 0}, 0},
               {side, {200, 0, 0}, {203, 50, 0}, kPi / 2}, {side, {200, 0, 0}, {197, 50, 0}, kPi / 2}};
  for (const auto& c : cases) {
    Kroja_Miarka tape;
    Measure_Text text;
    tape.Attach(&text);
    tape.Announce();
    tape.startPoint = c.start;
    tape.endPoint = c.end;
    tape.SetBaseCurve(c.curve);
    tape.NotifyUpdate();
    ZcDbObjectPointer<ZcDbMText> shown(text.text.objectId(), ZcDb::kForRead);
    ASSERT_EQ(shown.openStatus(), Zcad::eOk);
    EXPECT_NEAR(shown->rotation(), c.rotation, 1e-9) << c.end.x << "," << c.end.y;
    // The end points lie 3 beside the curve, yet the text says 50, the length along it; the
    // straight distance would be about 50.09.
    EXPECT_NEAR(std::stod(shown->contents()), 50, 1e-9);
  }
}

TEST_F(MeasureTest, MeasureEntityAddsUpTheCurvesAndPlacesTheTotal) {
  line(0, 0, 10, 0);
  line(0, 5, 5.26, 5);
  // The window takes in both lines, and the second answer is the place for the text.
  answer({L"C -1,-1 20,20", L"50,50"});
  FullEntityMeasure_Cmd command;
  command.Execute();
  EXPECT_NEAR(command.total, 15.26, 1e-9);
  ZcDbObjectPointer<ZcDbMText> text(command.text, ZcDb::kForRead);
  ASSERT_EQ(text.openStatus(), Zcad::eOk);
  // The total stays exact at 10 + 5.26 = 15.26; only the text is rounded to one decimal.
  EXPECT_EQ(text->contents(), L"15.3");
  EXPECT_EQ(text->location(), ZcGePoint3d(50, 50, 0));
}

TEST_F(MeasureTest, MeasureEntityExplainsAPickOfNothingMeasurable) {
  text(0, 0);
  const int before = db()->numberOfObjects();
  // The first pick hits empty space and the second hits the text, which has no length to measure.
  // The blank answer then ends the command.
  answer({L"500,500", L"0,0", L""});
  FullEntityMeasure_Cmd().Execute();
  EXPECT_EQ(db()->numberOfObjects(), before);
  EXPECT_NE(transcript().find(L"Nothing to measure."), std::wstring::npos) << transcript();
}

}  // namespace
