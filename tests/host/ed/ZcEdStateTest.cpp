// ZcEdStateTest.cpp: system and environment variables, the palette, the view and tracking input.
#include <cstdlib>
#include <filesystem>

#include "host/ed/ZcEdColor.h"
#include "host/ed/ZcEdEnv.h"
#include "host/ed/ZcEdTracking.h"
#include "host/ed/ZcEdTrans.h"
#include "host/ed/ZcEdVars.h"
#include "host/ed/ZcGsView.h"
#include "tests/host/ed/EdFixture.h"

namespace {

using StateTest = EdFixture;

// Exercises drawing-session state through the host's calls: variables are set and read as result
// buffers, environment settings go through a file and back, colour indexes become RGB, and a zoom
// is read back through view variables. shortRb builds the RTSHORT buffers that the variable and
// transform tests pass in. This state lies behind free functions rather than in objects a test
// owns, so the environment and view tests reset it before and after use.
resbuf shortRb(short v) {
  resbuf rb{};
  rb.restype = RTSHORT;
  rb.resval.rint = v;
  return rb;
}

TEST_F(StateTest, SysVarsByNameAndType) {
  for (const wchar_t* name : {L"PICKSTYLE", L"OSMODE", L"CMDECHO", L"FILEDIA", L"CVPORT"}) {
    resbuf rb{};
    ASSERT_EQ(zcedGetVar(name, &rb), RTNORM) << name;
    EXPECT_EQ(rb.restype, RTSHORT) << name;
  }
  for (const wchar_t* name : {L"VIEWSIZE", L"TEXTSIZE", L"DIMASZ", L"DIMSCALE"}) {
    resbuf rb{};
    ASSERT_EQ(zcedGetVar(name, &rb), RTNORM) << name;
    EXPECT_EQ(rb.restype, RTREAL) << name;
  }
  for (const wchar_t* name : {L"CMDNAMES", L"LOGINNAME", L"TEXTSTYLE"}) {
    resbuf rb{};
    ASSERT_EQ(zcedGetVar(name, &rb), RTNORM) << name;
    EXPECT_EQ(rb.restype, RTSTR) << name;
    // A string result is a buffer the caller must free with delete[]; the short, real and point
    // results hold their value in the resbuf itself.
    delete[] rb.resval.rstring;
  }
  resbuf ctr{};
  ASSERT_EQ(zcedGetVar(L"viewctr", &ctr), RTNORM);  // names ignore case
  EXPECT_EQ(ctr.restype, RT3DPOINT);

  resbuf v = shortRb(0);
  EXPECT_EQ(zcedSetVar(L"osmode", &v), RTNORM);
  EXPECT_EQ(zcedVarShort(L"OSMODE"), 0);
  resbuf text{};
  text.restype = RTSTR;
  text.resval.rstring = const_cast<wchar_t*>(L"x");
  EXPECT_EQ(zcedSetVar(L"OSMODE", &text), RTERROR);  // wrong type
  EXPECT_EQ(zcedSetVar(L"NOSUCHVAR", &v), RTERROR);
  EXPECT_EQ(zcedSetVar(L"CMDNAMES", &text), RTERROR);  // read-only
  EXPECT_EQ(zcedSetVar(L"VIEWSIZE", &v), RTERROR);
  resbuf tmp{};
  EXPECT_EQ(zcedGetVar(L"NOSUCHVAR", &tmp), RTERROR);
  resbuf size = shortRb(5);  // a real variable takes an integer
  EXPECT_EQ(zcedSetVar(L"TEXTSIZE", &size), RTNORM);
  EXPECT_DOUBLE_EQ(zcedVarReal(L"TEXTSIZE"), 5.0);
}

TEST_F(StateTest, EnvironmentKeptInTheSettingsFile) {
  auto dir = std::filesystem::temp_directory_path() / ("ed-env-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::wstring file = (dir / "env.txt").wstring();
  zcedClearEnv();
  zcedSetEnvFile(file);
  EXPECT_EQ(zcedSetEnv(L"Kroja_Plot_Path", L"C:\\Kroja\\Żółć"), RTNORM);
  // Emptying the settings in memory first means the value read below can come only from the file
  // written by zcedSetEnv.
  zcedClearEnv();
  zcedSetEnvFile(file);  // as a new session would read it
  wchar_t buf[64];
  ASSERT_EQ(zcedGetEnv(L"KROJA_PLOT_PATH", buf, 64), RTNORM);
  EXPECT_STREQ(buf, L"C:\\Kroja\\Żółć");
  wchar_t small[4];
  // The size counts the terminator: 4 leaves room for three characters, so the path is cut to its
  // drive and backslash, and the call still returns RTNORM.
  ASSERT_EQ(zcedGetEnv(L"Kroja_Plot_Path", small, 4), RTNORM);
  EXPECT_STREQ(small, L"C:\\");
  std::wstring missing;
  EXPECT_EQ(zcedGetEnv(L"Kroja_No_Such_Setting_42", missing), RTERROR);
  zcedSetEnvFile(L"");
  zcedClearEnv();
  std::filesystem::remove_all(dir);
}

TEST(Palette, IndexToRgb) {
  // Indexes 0 and 256, just outside 1 to 255, give white like 7 instead of failing.
  struct Case {
    int index, r, g, b;
  } cases[] = {{1, 255, 0, 0},   {2, 255, 255, 0},   {5, 0, 0, 255},     {7, 255, 255, 255}, {8, 128, 128, 128},
               {10, 255, 0, 0},  {11, 255, 127, 127}, {12, 165, 0, 0},   {20, 255, 63, 0},   {50, 255, 255, 0},
               {140, 0, 191, 255}, {250, 51, 51, 51}, {255, 255, 255, 255}, {0, 255, 255, 255}, {256, 255, 255, 255}};
  for (const auto& c : cases) {
    unsigned long rgb = zcedGetRGB(c.index);
    EXPECT_EQ(zcedRed(rgb), c.r) << c.index;
    EXPECT_EQ(zcedGreen(rgb), c.g) << c.index;
    EXPECT_EQ(zcedBlue(rgb), c.b) << c.index;
  }
}

TEST_F(StateTest, ViewZoomAndPointInView) {
  ZcGsView* view = zcgsGetGsView(zcedVarShort(L"CVPORT"), false);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(zcgsGetGsView(7, false), nullptr);
  view->reset();
  ads_point a = {0, 0, 0}, b = {160, 50, 0};
  // The window is 160 wide and 50 high. The expected height of 100 is 160 / 1.6, so the view is
  // taken as 1.6 times as wide as high, centred on (80, 25).
  view->zoomWindow(a, b);  // wide window: height from the width
  EXPECT_DOUBLE_EQ(zcedVarReal(L"VIEWSIZE"), 100.0);
  EXPECT_DOUBLE_EQ(zcedVarPoint(L"VIEWCTR")[0], 80.0);
  // The view now spans x 0 to 160 and y -25 to 75. The first point is exactly its lower left
  // corner, which counts as inside; the second is 0.1 too far left.
  ads_point in = {0, -25, 0}, out = {-0.1, 25, 0};
  EXPECT_TRUE(view->isPointInView(in));
  EXPECT_FALSE(view->isPointInView(out));
  view->zoomWindow(a, a);  // no area: the height stays
  EXPECT_DOUBLE_EQ(view->height(), 100.0);
  view->setMode(ZcGsView::kFlatShaded);
  EXPECT_EQ(view->mode(), 3);
  view->reset();
}

TEST_F(StateTest, TrackingEvents) {
  answer({L"move 1,2", L"pick 3,4", L"type 1.5", L"enter", L"space", L"esc", L"move 5,5", L"5,6", L"^C"});
  int type = 0;
  resbuf rb{};
  ASSERT_EQ(zcedGrRead(1, &type, &rb), RTNORM);
  EXPECT_EQ(type, kZcGrMotion);
  EXPECT_EQ(rb.resval.rpoint[1], 2);
  ASSERT_EQ(zcedGrRead(1, &type, &rb), RTNORM);
  EXPECT_EQ(type, kZcGrPick);
  EXPECT_EQ(rb.resval.rpoint[0], 3);
  std::wstring typed;
  // One "type" answer yields a key event per character, so "1.5" takes three reads.
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(zcedGrRead(1, &type, &rb), RTNORM);
    ASSERT_EQ(type, kZcGrKey);
    typed += static_cast<wchar_t>(rb.resval.rint);
  }
  EXPECT_EQ(typed, L"1.5");
  for (short key : {13, 32, 27}) {
    ASSERT_EQ(zcedGrRead(1, &type, &rb), RTNORM);
    EXPECT_EQ(type, kZcGrKey);
    EXPECT_EQ(rb.resval.rint, key);
  }
  // With 0 as first argument "move 5,5" is passed over, and the bare "5,6" after it arrives as a
  // pick.
  ASSERT_EQ(zcedGrRead(0, &type, &rb), RTNORM);  // motion skipped without tracking
  EXPECT_EQ(type, kZcGrPick);
  EXPECT_EQ(rb.resval.rpoint[1], 6);
  // This RTCAN comes from ^C; the next read gives the same code for exhausted input, so the result
  // alone cannot tell them apart.
  EXPECT_EQ(zcedGrRead(1, &type, &rb), RTCAN);
  EXPECT_EQ(zcedGrRead(1, &type, &rb), RTCAN);  // input ran out
}

TEST(Trans, IdentityWithCheckedCodes) {
  ads_point p = {1, 2, 3}, r;
  resbuf world = shortRb(0), user = shortRb(1), bad = shortRb(5);
  ASSERT_EQ(zcedTrans(p, &world, &user, 0, r), RTNORM);
  EXPECT_EQ(r[2], 3);
  EXPECT_EQ(zcedTrans(p, &world, &bad, 0, r), RTERROR);
}

}  // namespace
