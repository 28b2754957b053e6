// MultiCornerTest.cpp: "Kroja:MultiCorner" on a graded square whose hem and right side have their seam
// allowances: the hem corner picked once in one size and closed in every size in each shape, size 40's
// leaning side giving it its own corner; refusals, a size without the cut line, and undo.
#include <cmath>

#include "construction/Kroja_Cut.h"
#include "construction/Kroja_Cut_Cmd.h"
#include "construction/MultiCorner_cmd.h"
#include "tests/module/seams/SeamsFixture.h"
#include "toolkit/UI_Curve.h"

namespace {

const wchar_t* const kSizes[] = {L"36", L"38", L"40"};

class MultiCornerTest : public SeamsFixture {
 protected:
  void SetUp() override {
    SeamsFixture::SetUp();
    CutWidth() = 10.0;
    sizes({L"36", L"^38", L"40"});
    gradedSquare(false);
    run<Kroja_Cut_Cmd>({L"50,0", L"100,50", L"^C"});
    output_.clear();
  }
  // The right side's cut line of the size crosses the hem line (y = 0) here: at x = 110, or a little
  // farther out in size 40, whose side runs from (100, 0) to (106, 104).
  static ZcGePoint3d SideAtHemLine(const wchar_t* size) {
    if (std::wstring(size) != L"40") return {110, 0, 0};
    const double len = std::sqrt(6.0 * 6 + 104.0 * 104);
    const ZcGePoint3d from(100 + 104 / len * 10, -6 / len * 10, 0);
    return {from.x + 6 * (-from.y / 104), 0, 0};
  }
  // How many ends of the size's cut lines lie at the point.
  int endsAt(const wchar_t* size, const ZcGePoint3d& p) {
    int n = 0;
    for (const ZcDbObjectId& id : cutLines(size)) {
      if (id.isErased()) continue;
      n += curveStart(id).distanceTo(p) < 1e-3;
      n += curveEnd(id).distanceTo(p) < 1e-3;
    }
    return n;
  }
  void clearInput() {
    std::wstring rest;
    while (!input_.empty()) input_.readLine(L"", rest);
  }
};

// Each shape at the hem's right corner (grade point 2), the curves picked in one size: every size gets its
// own corner — the side's cut line ends at P on the hem line and a line runs from P to Q, where the hem's cut
// line now ends. One undo gives back all.
TEST_F(MultiCornerTest, HemCornerIsClosedInEverySizeInEachShape) {
  const double lean = 6.0 * 10 / 104;  // size 40's side moves this far across over a height of 10
  const struct {
    const char* name;
    std::initializer_list<std::wstring> input;
    double qx, qx40;  // where Q lies across in sizes 36 and 38, and in 40 (from P when qFollowsP)
    bool qFollowsP;
  } cases[] = {
      {"one seam", {L"2", L"50,0", L"110,50", L"50,-10"}, 100, 100, false},
      {"both seams", {L"3", L"100,50", L"50,0", L"110,50", L"50,-10"}, 100, 100 - lean, false},
      {"square", {L"4", L"50,0", L"110,50", L"50,-10"}, 110, 0, true},
      {"mirrored", {L"6", L"50,0", L"110,50", L"120,-50", L"50,-10"}, 110, lean, true},
  };
  const auto before = drawing();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    output_.clear();
    run<MultiCorner_cmd>(c.input);
    for (const wchar_t* size : kSizes) {
      SCOPED_TRACE(zcwinToUtf8(size));
      const ZcGePoint3d p = SideAtHemLine(size);
      const bool in40 = std::wstring(size) == L"40";
      const ZcGePoint3d q(in40 ? c.qx40 + (c.qFollowsP ? p.x : 0) : c.qx, -10, 0);
      ASSERT_EQ(cutLines(size).length(), 3) << zcwinToUtf8(transcript().c_str());
      EXPECT_EQ(endsAt(size, p), 2) << zcwinToUtf8(transcript().c_str());
      EXPECT_EQ(endsAt(size, q), 2);
    }
    undo();
    EXPECT_EQ(drawing(), before);
  }
}

// Refused input changes nothing: Escape at each prompt (cancelled, said once the picking began), the same
// cut line twice or three times and a line of no piece, each said once on a line of its own.
TEST_F(MultiCornerTest, RefusedInputLeavesTheDrawingAsItWas) {
  line(300, 0, 400, 0);
  const struct {
    const char* name;
    std::initializer_list<std::wstring> input;
    const wchar_t* line;
  } cases[] = {
      {"escape at the kind", {L"^C"}, nullptr},
      {"escape at the outline", {L"4", L"^C"}, L"Cancelled by the user."},
      {"escape at the first cut line", {L"4", L"50,0", L"^C"}, L"Cancelled by the user."},
      {"escape at the second cut line", {L"1", L"110,50", L"^C"}, L"Cancelled by the user."},
      {"escape at the mirror image", {L"6", L"50,0", L"110,50", L"^C"}, L"Cancelled by the user."},
      {"same cut line twice", {L"1", L"110,50", L"110,50"}, L"The same curve was picked twice"},
      {"same curve three times", {L"4", L"110,50", L"110,50", L"110,50"}, L"The same curve was picked twice"},
      {"a line of no piece", {L"1", L"350,0", L"50,-10"}, L"The picked curves are not cut lines of one piece"},
  };
  for (const auto& c : cases) {
    const auto before = drawing();
    output_.clear();
    run<MultiCorner_cmd>(c.input);
    EXPECT_EQ(drawing(), before) << c.name << zcwinToUtf8(transcript().c_str());
    if (c.line) {
      const std::wstring said = transcript(), line = std::wstring(L"\n") + c.line;
      const size_t at = said.find(line);
      EXPECT_NE(at, std::wstring::npos) << c.name << zcwinToUtf8(said.c_str());
      if (at != std::wstring::npos) {
        EXPECT_EQ(said.find(line, at + 1), std::wstring::npos) << c.name;
      }
      EXPECT_EQ(said.find(L" es: "), std::wstring::npos) << c.name;
    }
    clearInput();
  }
}

// Size 40 has lost its side's cut line: the sizes before it in table order are closed, 40 is not, and the
// message says no curve was found at the corner's grade point.
TEST_F(MultiCornerTest, SizeWithoutTheCutLineStopsWithAMessage) {
  ZcDbObjectId hem40;
  for (const ZcDbObjectId& id : cutLines(L"40")) {
    if (curveStart(id).x > 105 && curveEnd(id).x > 105) UI_Curve(id).Erase();
    else hem40 = id;
  }
  const auto hem = geometry(hem40);
  run<MultiCorner_cmd>({L"4", L"50,0", L"110,50", L"50,-10", L"ok"});
  EXPECT_NE(transcript().find(L"No curves were found at the grade point of the corner."), std::wstring::npos)
      << zcwinToUtf8(transcript().c_str());
  EXPECT_EQ(endsAt(L"36", {110, -10, 0}), 2);
  EXPECT_EQ(endsAt(L"38", {110, -10, 0}), 2);
  EXPECT_EQ(geometry(hem40), hem);
}

class MultiCornerWithoutSizesTest : public SeamsFixture {};

// Every layer but "0" would be a size: two cut lines of the base group are picked, nothing changes and
// nothing is said.
TEST_F(MultiCornerWithoutSizesTest, DrawingWithoutSizesChangesNothing) {
  square(L"Front", 100);
  const ZcDbObjectIdArray cuts{line(0, -10, 90, -10), line(110, 10, 110, 100)};
  ASSERT_EQ(Kroja_Form(L"Front", L"0").AddEntities(cuts), 0);
  const auto before = drawing();
  output_.clear();
  run<MultiCorner_cmd>({L"1", L"50,-10", L"110,50"});
  EXPECT_EQ(drawing(), before);
  EXPECT_EQ(transcript().find(L" es: "), std::wstring::npos) << zcwinToUtf8(transcript().c_str());
}

}  // namespace
