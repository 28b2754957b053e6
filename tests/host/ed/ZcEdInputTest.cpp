// ZcEdInputTest.cpp: the input protocol — points, numbers, keywords, Enter, Escape — and the prompts' results.
#include <cmath>
#include <numbers>

#include "host/ed/ZcEdInput.h"
#include "host/ed/ZcEdInputParse.h"
#include "tests/host/ed/EdFixture.h"

namespace {

using InputTest = EdFixture;

TEST(InputParse, PointForms) {
  const ads_point last = {10, 20, 5};
  // Absolute forms without a z get 0, while relative ones keep the last point's z of 5. "@10<90"
  // goes 10 upwards from (10,20) to (10,30), and "@" alone is the last point itself.
  struct Case {
    const wchar_t* text;
    bool ok;
    double x, y, z;
  } cases[] = {
      {L"1,2", true, 1, 2, 0},         {L" 1.5 , -2 ", true, 1.5, -2, 0}, {L"1,2,3", true, 1, 2, 3},
      {L"@1,2", true, 11, 22, 5},      {L"@1,2,1", true, 11, 22, 6},     {L"@10<90", true, 10, 30, 5},
      {L"@", true, 10, 20, 5},         {L"5<0", true, 5, 0, 0},          {L"1", false, 0, 0, 0},
      {L"1,2,3,4", false, 0, 0, 0},    {L"a,b", false, 0, 0, 0},         {L"1,,2", false, 0, 0, 0},
      {L"inf,1", false, 0, 0, 0},      {L"", false, 0, 0, 0},
  };
  for (const auto& c : cases) {
    // Starts at -1 so that coordinates the parser fails to write are noticed.
    ads_point p = {-1, -1, -1};
    ASSERT_EQ(zcedParsePoint(c.text, last, p), c.ok) << c.text;
    if (!c.ok) continue;
    EXPECT_NEAR(p[0], c.x, 1e-9) << c.text;
    EXPECT_NEAR(p[1], c.y, 1e-9) << c.text;
    EXPECT_NEAR(p[2], c.z, 1e-9) << c.text;
  }
}

TEST(InputParse, NumbersHandlesAndCancel) {
  int i = 0;
  // Integers are held to the 16-bit range although the result is an int: -32768 is the lowest
  // accepted, and 32768 is one too many.
  EXPECT_TRUE(zcedParseInt(L"-32768", i));
  EXPECT_EQ(i, -32768);
  EXPECT_FALSE(zcedParseInt(L"32768", i));
  EXPECT_FALSE(zcedParseInt(L"1.0", i));
  double d = 0;
  EXPECT_TRUE(zcedParseReal(L"2.5e1", d));
  EXPECT_DOUBLE_EQ(d, 25);
  // The C library's number parsing takes both "nan" and hexadecimal, so the parser has to refuse
  // them itself.
  EXPECT_FALSE(zcedParseReal(L"nan", d));
  EXPECT_FALSE(zcedParseReal(L"0x10", d));
  std::wstring h;
  EXPECT_TRUE(zcedParseHandle(L"#1a2F", h));
  // The # is dropped and the hex digits come back in upper case.
  EXPECT_EQ(h, L"1A2F");
  EXPECT_FALSE(zcedParseHandle(L"#", h));
  EXPECT_FALSE(zcedParseHandle(L"#12G", h));
  EXPECT_TRUE(zcedIsCancel(L"^C"));
  EXPECT_EQ(zcedFormatReal(10.0), L"10");
  // A tiny negative value rounds to zero and must not come out as "-0".
  EXPECT_EQ(zcedFormatReal(-0.0000000001), L"0");
  EXPECT_EQ(zcedFormatReal(2.125), L"2.125");
}

TEST_F(InputTest, PointResultsAndLastPoint) {
  // Six answers for six calls: the fifth call uses two of them, "junk" and "5,5", so the sixth
  // finds the queue empty.
  answer({L"3,4", L"@1,1", L"", L"^C", L"junk", L"5,5"});
  ads_point p;
  EXPECT_EQ(zcedGetPoint(nullptr, L"\nPoint: ", p), RTNORM);
  EXPECT_EQ(p[0], 3);
  EXPECT_EQ(zcedGetPoint(nullptr, L"\nPoint: ", p), RTNORM);  // relative to the point just given
  EXPECT_EQ(p[0], 4);
  EXPECT_EQ(p[1], 5);
  EXPECT_EQ(zcedGetPoint(nullptr, L"\nPoint: ", p), RTNONE);
  EXPECT_EQ(zcedGetPoint(nullptr, L"\nPoint: ", p), RTCAN);
  EXPECT_EQ(zcedGetPoint(nullptr, L"\nPoint: ", p), RTNORM);  // "junk" is refused and asked again
  EXPECT_EQ(p[0], 5);
  EXPECT_NE(transcript().find(L"Invalid point."), std::wstring::npos);
  EXPECT_EQ(zcedGetPoint(nullptr, L"\nPoint: ", p), RTCAN);  // no more input
}

TEST_F(InputTest, DraggedPointEndsWithThePick) {
  // The "move" lines are cursor positions during the drag: they neither end the prompt nor count
  // as bad points. The "pick" ends it.
  answer({L"move 1,1", L"move 2,2", L"pick 3,3"});
  ads_point p;
  ASSERT_EQ(zcedGetPoint(nullptr, L"\nSecond point: ", p), RTNORM);
  EXPECT_EQ(p[0], 3);
  EXPECT_EQ(transcript().find(L"Invalid point."), std::wstring::npos);
}

TEST_F(InputTest, NoNullReasksAndKeywordsAnswerRtkword) {
  // RSG_NONULL passes over both empty answers, "w" is then matched to Width, and "7,8" stays
  // queued for the next call.
  answer({L"", L"", L"w", L"7,8"});
  zcedInitGet(RSG_NONULL, L"Width Height");
  ads_point p;
  EXPECT_EQ(zcedGetPoint(nullptr, L"\nPoint: ", p), RTKWORD);
  std::wstring kw;
  // The prompt itself returns just RTKWORD; the keyword is fetched here, in full rather than as
  // typed.
  zcedGetInput(kw);
  EXPECT_EQ(kw, L"Width");
  // zcedInitGet holds for one call only: an empty answer is RTNONE again.
  answer({L""});
  // New answers queue behind the old, so this call gets the "7,8" left over and the next one the
  // empty answer.
  EXPECT_EQ(zcedGetPoint(nullptr, L"\nPoint: ", p), RTNORM);
  EXPECT_EQ(zcedGetPoint(nullptr, L"\nPoint: ", p), RTNONE);
}

TEST_F(InputTest, KeywordMatchingRules) {
  // Capitals mark the shortest accepted form: "x" gives eXit, "e" gives Exclude, and "L" is too
  // short for LEft or LIne. Words after the underscore pair by position with those before it and
  // are what comes back: "n" matches Nie and answers No. A typed underscore matches the second
  // list directly.
  struct Case {
    const wchar_t* keywords;
    const wchar_t* typed;
    int rc;
    const wchar_t* answer;
  } cases[] = {
      {L"Yes No", L"y", RTNORM, L"Yes"},          {L"Yes No", L"NO", RTNORM, L"No"},
      {L"Yes No", L"ye", RTNORM, L"Yes"},         {L"eXit Exclude", L"x", RTNORM, L"eXit"},
      {L"eXit Exclude", L"e", RTNORM, L"Exclude"}, {L"Tak Nie _Yes No", L"n", RTNORM, L"No"},
      {L"Tak Nie _Yes No", L"_yes", RTNORM, L"Yes"}, {L"LEft LIne", L"L", RTCAN, L""},
      {L"Yes No", L"maybe", RTCAN, L""},
  };
  for (const auto& c : cases) {
    // One answer for each case: a refused one is asked again, finds no more input and ends in
    // RTCAN.
    answer({c.typed});
    zcedInitGet(0, c.keywords);
    std::wstring got;
    EXPECT_EQ(zcedGetKword(L"\nChoose: ", got), c.rc) << c.keywords << L" / " << c.typed;
    if (c.rc == RTNORM) {
      EXPECT_EQ(got, c.answer) << c.keywords << L" / " << c.typed;
    }
  }
}

TEST_F(InputTest, KwordEnterAndNoNullAndOther) {
  answer({L"", L"", L"no"});
  zcedInitGet(0, L"Yes No");
  std::wstring got = L"x";
  EXPECT_EQ(zcedGetKword(L"\nChoose: ", got), RTNONE);
  // The flag must be set again for this call. It refuses the second empty answer, so "no" is the
  // one taken.
  zcedInitGet(RSG_NONULL, L"Yes No");
  EXPECT_EQ(zcedGetKword(L"\nChoose: ", got), RTNORM);
  EXPECT_EQ(got, L"No");
  answer({L"anything at all"});
  // RSG_OTHER lets text that matches no keyword through as it was typed.
  zcedInitGet(RSG_OTHER, L"Yes No");
  EXPECT_EQ(zcedGetKword(L"\nChoose: ", got), RTNORM);
  EXPECT_EQ(got, L"anything at all");
  // Exactly room for "Yes" and its terminating null.
  wchar_t small[4];
  answer({L"yes"});
  zcedInitGet(0, L"Yes No");
  EXPECT_EQ(zcedGetKword(L"\nChoose: ", small, 4), RTNORM);
  EXPECT_STREQ(small, L"Yes");
}

TEST_F(InputTest, DistanceFromNumberOrPoints) {
  ads_point base = {1, 1, 0};
  ads_real d = 0;
  answer({L"2.5", L"4,5", L"0,0", L"3,4", L"-1", L"0", L"2"});
  EXPECT_EQ(zcedGetDist(nullptr, L"\nDistance: ", &d), RTNORM);
  EXPECT_DOUBLE_EQ(d, 2.5);
  // With a base, a point answers the distance from it: (1,1) to (4,5) is 3 across and 4 up, so 5.
  EXPECT_EQ(zcedGetDist(base, L"\nDistance: ", &d), RTNORM);
  EXPECT_DOUBLE_EQ(d, 5);
  EXPECT_EQ(zcedGetDist(nullptr, L"\nDistance: ", &d), RTNORM);  // two points asked
  EXPECT_DOUBLE_EQ(d, 5);
  zcedInitGet(RSG_NONEG | RSG_NOZERO, nullptr);
  EXPECT_EQ(zcedGetDist(nullptr, L"\nDistance: ", &d), RTNORM);  // -1 and 0 refused
  EXPECT_DOUBLE_EQ(d, 2);
}

TEST_F(InputTest, AnglesInDegreesAnswerRadians) {
  ads_point base = {0, 0, 0};
  ads_real a = 0;
  // A number is read as degrees, a point as the direction from the base. Straight down gives
  // 3*pi/2 rather than -pi/2, so the angle is not negative.
  answer({L"90", L"0,-1"});
  EXPECT_EQ(zcedGetAngle(base, L"\nAngle: ", &a), RTNORM);
  EXPECT_NEAR(a, std::numbers::pi / 2, 1e-12);
  EXPECT_EQ(zcedGetAngle(base, L"\nAngle: ", &a), RTNORM);
  EXPECT_NEAR(a, 3 * std::numbers::pi / 2, 1e-12);
}

TEST_F(InputTest, RealsAndIntegers) {
  // The real prompt refuses "x" before taking 1.5. For the integer prompt 2.5 is no whole number,
  // and 40000 is above the 16-bit limit.
  answer({L"x", L"1.5", L"2.5", L"40000", L"12"});
  ads_real r = 0;
  int i = 0;
  EXPECT_EQ(zcedGetReal(L"\nReal: ", &r), RTNORM);
  EXPECT_DOUBLE_EQ(r, 1.5);
  EXPECT_EQ(zcedGetInt(L"\nInt: ", &i), RTNORM);  // 2.5 and 40000 refused
  EXPECT_EQ(i, 12);
  EXPECT_NE(transcript().find(L"Requires an integer value."), std::wstring::npos);
}

TEST_F(InputTest, StringsWithAndWithoutSpaces) {
  answer({L"front piece", L"back piece", L"", L"^C"});
  std::wstring s;
  EXPECT_EQ(zcedGetString(1, L"\nName: ", s), RTNORM);
  EXPECT_EQ(s, L"front piece");
  // With 0 a space ends the answer, so "back piece" serves two calls; with 1, as above, the space
  // is part of the text.
  EXPECT_EQ(zcedGetString(0, L"\nName: ", s), RTNORM);
  EXPECT_EQ(s, L"back");
  EXPECT_EQ(zcedGetString(0, L"\nName: ", s), RTNORM);  // the rest of the line is the next answer
  EXPECT_EQ(s, L"piece");
  // Enter at a string prompt is an empty string with RTNORM, not the RTNONE that the point and
  // keyword prompts give.
  EXPECT_EQ(zcedGetString(0, L"\nName: ", s), RTNORM);
  EXPECT_EQ(s, L"");
  EXPECT_EQ(zcedGetString(1, L"\nName: ", s), RTCAN);
}

TEST_F(InputTest, TranscriptReadsLikeASession) {
  answer({L"1,2", L"3"});
  ads_point p;
  ads_real r;
  zcedGetPoint(nullptr, L"\nFirst point: ", p);
  zcedGetReal(L"\nHeight: ", &r);
  // Has no newline of its own, so one is put in after the answer "3"; the next text brings its
  // own.
  zcutPrintf(L"done");
  zcutPrintf(L"\nand more");
  // Texts as formatted; an answer ends its line only when what follows does not start a new one.
  EXPECT_EQ(transcript(), L"\nFirst point: 1,2\nHeight: 3\ndone\nand more");
}

}  // namespace
