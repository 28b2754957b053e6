// PlotOutputTest.cpp: HPGL parsed back and compared with the outlines; tiled and scaled PDF pages read by
// poppler — the page count, and the test square measuring 50 mm at 72 dpi.
#include <gtest/gtest.h>
#include <unistd.h>

#include <regex>

#include "exchange/HpglWriter.h"
#include "exchange/TiledPdf.h"
#include "tests/exchange/StyleFixture.h"

using namespace fixture;

namespace {

// Puts a small sheet through the HPGL and PDF writers and measures what comes out. The sheet has a
// closed rectangle with the default pen, an open line of three points with pen 2 and one label.
// HPGL is parsed back into strokes in millimetres and compared point by point; the PDFs are
// counted with pdfinfo and rendered with pdftoppm, and the length of dark pixel runs through the
// test square shows whether the scale is right. Each PDF test works in its own directory, because
// the rendering step collects every PGM it finds there.
PlotSheet Sheet(double width, double height) {
  PlotSheet sheet;
  PlotPath outline;
  outline.closed = true;
  outline.points = {{0, 0}, {width, 0}, {width, height}, {0, height}};
  sheet.paths.push_back(outline);
  PlotPath diagonal;
  diagonal.pen = 2;
  diagonal.points = {{0, 0}, {width / 2, height / 3}, {width, height}};
  sheet.paths.push_back(diagonal);
  sheet.texts.push_back({{10, 10}, 8.0, 0.0, "FRONT 38", 3});
  return sheet;
}

struct HpglStroke {
  int pen;
  std::vector<GarmentPoint> points;
};

// A small HPGL reader: pens, pen-up starts and pen-down strokes in millimetres, labels.
std::vector<HpglStroke> ParseHpgl(const std::string& text, std::vector<std::string>& labels) {
  std::vector<HpglStroke> strokes;
  int pen = 0;
  GarmentPoint at;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ';' || text[i] == '\n')) ++i;
    // Fewer than two characters left cannot hold a command.
    if (i + 2 > text.size()) break;
    const std::string op = text.substr(i, 2);
    i += 2;
    if (op == "LB") {
      // A label ends at the ETX character and not at a semicolon, so its text may contain
      // semicolons.
      const size_t end = text.find('\x03', i);
      labels.push_back(text.substr(i, end - i));
      i = end + 1;
      continue;
    }
    const size_t end = text.find(';', i);
    const std::string args = text.substr(i, end - i);
    // Leaves i on the semicolon, which the loop's first line skips on the next turn.
    i = end;
    std::vector<double> v;
    static const std::regex number("-?[0-9.]+");
    for (std::sregex_iterator it(args.begin(), args.end(), number), e; it != e; ++it) v.push_back(std::stod(it->str()));
    if (op == "SP") pen = static_cast<int>(v.at(0));
    // Without coordinates PU only lifts the pen, and the position stays.
    if (op == "PU" && v.size() >= 2) at = {v[0] / kHpglUnitsPerMm, v[1] / kHpglUnitsPerMm};
    if (op == "PD") {
      // A PD starts where the pen stands, so that point is put before the ones it lists.
      HpglStroke s{pen, {at}};
      for (size_t k = 0; k + 1 < v.size(); k += 2) s.points.push_back({v[k] / kHpglUnitsPerMm, v[k + 1] / kHpglUnitsPerMm});
      at = s.points.back();
      strokes.push_back(s);
    }
  }
  return strokes;
}

TEST(Hpgl, StrokesComeBackAsTheOutlinesWithTheirPens) {
  PlotSheet sheet = Sheet(400, 250);
  // With the origin at (-5, -5) the sheet's (0, 0) is plotted at (5, 5), hence the 5 added to each
  // expected point: the line's middle (200, 83.33) is looked for at (205, 88.33).
  sheet.origin = {-5, -5};
  std::vector<std::string> labels;
  const std::vector<HpglStroke> strokes = ParseHpgl(WriteHpgl(sheet), labels);
  // Two strokes only: the label is collected apart from them.
  ASSERT_EQ(strokes.size(), 2u);
  EXPECT_EQ(strokes[0].pen, 1);
  ASSERT_EQ(strokes[0].points.size(), 5u);  // closed: back to the start
  for (size_t k = 0; k < 5; ++k) EXPECT_LE(Gap(strokes[0].points[k], {sheet.paths[0].points[k % 4].x + 5, sheet.paths[0].points[k % 4].y + 5}), 0.025);
  EXPECT_EQ(strokes[1].pen, 2);
  ASSERT_EQ(strokes[1].points.size(), 3u);
  EXPECT_LE(Gap(strokes[1].points[1], {205, 250.0 / 3 + 5}), 0.025);
  ASSERT_EQ(labels.size(), 1u);
  EXPECT_EQ(labels[0], "FRONT 38");
}

int PageCount(const std::string& pdfinfo) {
  std::smatch m;
  static const std::regex pages("Pages:\\s+([0-9]+)");
  return std::regex_search(pdfinfo, m, pages) ? std::stoi(m[1]) : -1;
}

// The pages of the PDF rendered at 72 dpi, one PGM per page.
std::vector<std::filesystem::path> Render(const std::filesystem::path& pdf) {
  RunShell("pdftoppm -r 72 -gray '" + pdf.string() + "' '" + (pdf.parent_path() / "page").string() + "'");
  std::vector<std::filesystem::path> pages;
  for (const auto& e : std::filesystem::directory_iterator(pdf.parent_path()))
    if (e.path().extension() == ".pgm") pages.push_back(e.path());
  // Directory order is unspecified; pdftoppm pads its page numbers with zeros, so order by name is
  // order by page.
  std::sort(pages.begin(), pages.end());
  return pages;
}

// The longest run of dark pixels along the row and along the column through the point (pixels).
void DarkRuns(const std::filesystem::path& pgm, int x, int y, int& across, int& down) {
  std::ifstream in(pgm, std::ios::binary);
  std::string magic;
  int w = 0, h = 0, maxv = 0;
  in >> magic >> w >> h >> maxv;
  // Skips the one whitespace byte after the header, without which every pixel would sit one place
  // off.
  in.get();
  std::vector<unsigned char> px(static_cast<size_t>(w * h));
  in.read(reinterpret_cast<char*>(px.data()), static_cast<long>(px.size()));
  // Points outside the image count as light, so the runs below stop at its edges.
  auto dark = [&](int cx, int cy) { return cx >= 0 && cy >= 0 && cx < w && cy < h && px[static_cast<size_t>(cy * w + cx)] < 128; };
  int l = x, r = x, t = y, b = y;
  while (dark(l - 1, y)) --l;
  while (dark(r + 1, y)) ++r;
  while (dark(x, t - 1)) --t;
  while (dark(x, b + 1)) ++b;
  // Both ends are included: dark from column 42 to 183 gives 142. A light starting point gives 0
  // even with dark neighbours.
  across = dark(x, y) ? r - l + 1 : 0;
  down = dark(x, y) ? b - t + 1 : 0;
}

TEST(TiledPdf, PagesCoverTheSheetAndTheTestSquareMeasures50mm) {
  const auto dir = TempDir("tiles");
  TileOptions options;  // A4, 10 mm margins, 10 mm overlap: 180 x 267 mm a page
  std::string error;
  // 500 x 300 mm: 3 columns (180 + 170 + 170 reaches 520) and 2 rows.
  const int pages = WriteTiledPdf(Sheet(500, 300), options, (dir / "tiles.pdf").string(), error);
  EXPECT_EQ(pages, 6) << error;
  const std::string info = RunShell("pdfinfo '" + (dir / "tiles.pdf").string() + "'");
  EXPECT_EQ(PageCount(info), 6) << info;
  EXPECT_NE(info.find("595.276 x 841.89 pts (A4)"), std::string::npos) << info;
  const auto rendered = Render(dir / "tiles.pdf");
  ASSERT_EQ(rendered.size(), 6u);
  // The square's middle: margin + inset + 25 mm from the top-left corner.
  const int middle = static_cast<int>(std::lround((10 + kTestSquareInset + 25) * 72 / 25.4));
  int across = 0, down = 0;
  DarkRuns(rendered[0], middle, middle, across, down);
  const double want = kTestSquare * 72 / 25.4;
  EXPECT_NEAR(across, want, 1.0);
  EXPECT_NEAR(down, want, 1.0);
  // Only the first page has it.
  DarkRuns(rendered[1], middle, middle, across, down);
  // Below 20 and not exactly 0, since a line of the drawing may pass through this point.
  EXPECT_LT(across, 20);
  std::filesystem::remove_all(dir);
}

TEST(TiledPdf, PaperSizesAndOnePageAtAScale) {
  const auto dir = TempDir("paper");
  std::string error;
  TileOptions options;
  options.paper = PaperSize::A3;
  // By the same reckoning as for A4, an A3 page holds 267 x 390 mm, so 250 x 380 fits on one.
  EXPECT_EQ(WriteTiledPdf(Sheet(250, 380), options, (dir / "a3.pdf").string(), error), 1) << error;
  options.paper = PaperSize::Letter;
  // Letter holds about 186 x 249 mm a page, so the same sheet needs 2 columns and 2 rows.
  EXPECT_EQ(WriteTiledPdf(Sheet(250, 380), options, (dir / "letter.pdf").string(), error), 4) << error;
  EXPECT_NE(RunShell("pdfinfo '" + (dir / "letter.pdf").string() + "'").find("612 x 792 pts (letter)"), std::string::npos);
  // At 0.2 the sheet shrinks to 200 x 120 mm.
  EXPECT_EQ(WriteScaledPdf(Sheet(1000, 600), 0.2, 10, (dir / "scaled.pdf").string(), error), 1) << error;
  const std::string info = RunShell("pdfinfo '" + (dir / "scaled.pdf").string() + "'");
  EXPECT_EQ(PageCount(info), 1) << info;
  const auto rendered = Render(dir / "scaled.pdf");
  ASSERT_EQ(rendered.size(), 1u);
  const int middle = static_cast<int>(std::lround((10 + kTestSquareInset + 25) * 72 / 25.4));
  int across = 0, down = 0;
  DarkRuns(rendered[0], middle, middle, across, down);
  // The square keeps its full size on a scaled page; drawn at 0.2 it would be only about 28 pixels
  // wide.
  EXPECT_NEAR(across, kTestSquare * 72 / 25.4, 1.0);
  std::filesystem::remove_all(dir);
  (void)error;
}

}  // namespace
