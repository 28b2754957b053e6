// ExchangeE2ETest.cpp: krojacad with the module and its sibling runs the skirt sample and the exchange and
// output commands as a script would; the files are judged by outside programs — ezdxf and the reader
// script of the tests, LibreCAD's dxf2pdf, poppler — and a damaged file is refused without a change.
#include <cmath>
#include <regex>

#include "../e2e/KrojaCadRun.h"
#include "exchange/GarmentDxfReader.h"

namespace {

// Runs the whole program on the skirt sample with a script of commands and judges the files it
// leaves behind. Each test appends its own lines to the sample script, runs it, looks for the
// expected messages in the transcript and then opens the results with outside programs or with the
// garment reader. The first test covers the two pattern exports, the second the pages and the
// plotter file, the third the import of a damaged and of a sound file. The run has to come first
// in each, since the later checks read its files from dir_.
class ExchangeRun : public KrojaCadRun {
 protected:
  // The skirt made into pieces, then the script's own lines.
  fs::path script(const std::string& tail) {
    // The tail is joined on without a line break, so skirt.scr has to end its own last line. The
    // stream is a temporary that closes at the end of the statement, so the script is complete on
    // disk before its path is returned.
    const fs::path path = dir_ / "run.scr";
    std::ofstream(path) << readAll(source_ / "examples" / "skirt.scr") << tail;
    return path;
  }
  std::string runSkirt(const std::string& tail) {
    std::string transcript;
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns a string.
    EXPECT_EQ(run("'" + (source_ / "examples" / "skirt.dxf").string() + "' --script '" + script(tail).string() + "'",
                  transcript),
              0)
        << transcript;
    return transcript;
  }
  std::string path(const char* name) const { return (dir_ / name).string(); }
};

// Pixels darker than mid-grey on the first page rendered at a low resolution.
int DarkPixels(const fs::path& pdf) {
  // pdftoppm appends a page number and the extension to this stem, and the number's width varies
  // with the page count, so the result is looked up by its prefix.
  const fs::path stem = pdf.parent_path() / (pdf.stem().string() + "-page");
  runShell("pdftoppm -r 30 -gray -f 1 -l 1 '" + pdf.string() + "' '" + stem.string() + "'");
  for (const auto& e : fs::directory_iterator(pdf.parent_path())) {
    if (e.path().extension() != ".pgm" || e.path().filename().string().rfind(stem.filename().string(), 0) != 0) continue;
    std::ifstream in(e.path(), std::ios::binary);
    std::string magic;
    int w = 0, h = 0, maxv = 0;
    in >> magic >> w >> h >> maxv;
    // Exactly one whitespace byte separates the PGM header from the pixels; left unread, it would
    // be counted as the first pixel.
    in.get();
    int dark = 0;
    for (int i = 0; i < w * h; ++i) dark += in.get() < 128;
    return dark;
  }
  // No page was rendered; the value also fails a check for a minimum of dark pixels.
  return -1;
}

TEST_F(ExchangeRun, ExportedFilesReadByOutsidePrograms) {
  const std::string transcript = runSkirt(
      "Kroja:Eksport:AAMA\n\nWzorzec\n" + path("skirt.dxf") + "\n"
      "Kroja:Eksport:ASTM\n\nKomplet\n" + path("nest.dxf") + "\n");
  EXPECT_NE(transcript.find("Kroja_Plot.zrx"), std::string::npos) << transcript;
  // The script names only skirt.dxf; the rule file is expected beside it under the same stem.
  EXPECT_NE(transcript.find("Zapisano form: 3, rozmiarów: 3, do " + path("skirt.dxf") + " i " + path("skirt.rul")),
            std::string::npos)
      << transcript;
  ASSERT_TRUE(fs::exists(dir_ / "skirt.rul"));
  EXPECT_NE(readAll(dir_ / "skirt.rul").find("SIZE LIST: 38 40 42"), std::string::npos);

  // ezdxf and the reader script: audit, version, layers and texts, every size rebuilt from the rules.
  const std::string seen = runShell("/usr/bin/python3 '" + (source_ / "tests" / "exchange" / "garment_reader.py").string() +
                                    "' '" + path("skirt.dxf") + "' 2>&1");
  // The script's error output is merged into seen, so a Python failure shows up in the message of
  // the first missing line.
  for (const char* line : {"audit errors 0", "version AC1009", "text Piece Name: Front", "text Size: 38",
                           "text Quantity: 1", "text Sample Size: 38", "text Units: METRIC",
                           "text Grade Rule Table: skirt", "text ANSI/AAMA VERSION: 1.0.0"})
    EXPECT_NE(seen.find(line), std::string::npos) << line << "\n" << seen;

  // The graded nest of the same drawing holds every size as the reader script rebuilt it.
  GarmentStyle nest;
  GarmentReadReport report;
  const std::string nestText = readAll(dir_ / "nest.dxf");
  // No rule file is passed: a nest draws every size itself, so there is nothing to rebuild from
  // rules.
  ASSERT_TRUE(ReadGarmentFiles(nestText, nullptr, nest, report)) << report.detail;
  EXPECT_EQ(report.form, GarmentForm::Nest);
  EXPECT_EQ(report.flavour, GarmentFlavour::Astm);
  int compared = 0;
  std::istringstream lines(seen);
  for (std::string line; std::getline(lines, line);) {
    char piece[64], size[16];
    double x, y;
    int index;
    // The widths 63 and 15 leave room for the terminating zero in the buffers. Lines of the report
    // that do not yield all five fields are passed over.
    if (std::sscanf(line.c_str(), "boundary %63s %15s %d %lf %lf", piece, size, &index, &x, &y) != 5) continue;
    for (const auto& p : nest.pieces) {
      if (p.name != piece) continue;
      // A size that is not found gives the index one past the end, which the assertion stops
      // before it is used.
      const auto s = std::find(nest.sizes.begin(), nest.sizes.end(), std::string(size)) - nest.sizes.begin();
      ASSERT_LT(static_cast<size_t>(s), nest.sizes.size());
      // at() throws on an index beyond the boundary, so a difference in point counts fails the
      // test.
      const GarmentPoint q = p.sizes[static_cast<size_t>(s)].boundary.points.at(static_cast<size_t>(index));
      EXPECT_LE(std::hypot(q.x - x, q.y - y), 0.01) << line;
      ++compared;
    }
  }
  // Guards against a loop that matched no lines and so compared nothing.
  EXPECT_GT(compared, 3 * 12) << seen;

  // LibreCAD prints it: a page with the pieces on it.
  const std::string printed =
      runShell("cd '" + dir_.string() + "' && QT_QPA_PLATFORM=offscreen librecad dxf2pdf -a -m skirt.dxf 2>&1");
  ASSERT_TRUE(fs::exists(dir_ / "skirt.pdf")) << printed;
  EXPECT_GT(DarkPixels(dir_ / "skirt.pdf"), 200) << printed;
}

TEST_F(ExchangeRun, PagesAndPlotterFileOfTheDrawing) {
  const std::string transcript = runSkirt(
      "Kroja:Wydruk:PDF\n\nA4\n" + path("tiles.pdf") + "\n"
      "Kroja:Wydruk:PDF\n\nSkala\n" + path("small.pdf") + "\n"
      "Kroja:Wydruk:HPGL\n\n" + path("skirt.plt") + "\n"
      "Kroja:Eksport:AAMA\n\nWzorzec\n" + path("skirt.dxf") + "\n");
  // The page count is taken from the program's own message and then held against what pdfinfo
  // counts in the file.
  std::smatch m;
  ASSERT_TRUE(std::regex_search(transcript, m, std::regex("Zapisano stron: ([0-9]+), do " + path("tiles.pdf"))))
      << transcript;
  const std::string info = runShell("pdfinfo '" + path("tiles.pdf") + "'");
  EXPECT_NE(info.find("Pages:           " + m[1].str()), std::string::npos) << info;
  EXPECT_GT(std::stoi(m[1]), 1);
  // The test square of the first page: 50 mm, 141.7 pixels at 72 dpi.
  runShell("pdftoppm -r 72 -gray -f 1 -l 1 '" + path("tiles.pdf") + "' '" + path("tile") + "'");
  // pdftoppm pads page numbers to the width of the document's page count, so the name with 01
  // holds as long as the tiles take 10 to 99 pages.
  std::ifstream in(dir_ / "tile-01.pgm", std::ios::binary);
  std::string magic;
  int w = 0, h = 0, maxv = 0;
  in >> magic >> w >> h >> maxv;
  in.get();
  std::vector<unsigned char> px(static_cast<size_t>(w * h));
  in.read(reinterpret_cast<char*>(px.data()), static_cast<long>(px.size()));
  // 40 mm at 72 dpi is 113.4 pixels, so row 113 is read; the square is as far from the left edge
  // as from the top, so the same number serves as its middle column.
  const int middle = static_cast<int>(std::lround(40 * 72 / 25.4));  // margin 10 + inset 5 + half the square
  int run = 0;
  // Counts dark pixels within 79 columns of the middle, here 34 to 192. The square, about 142
  // wide, fits in, and outlines farther along the row stay out of the count.
  for (int x = 0; x < w; ++x) run += px[static_cast<size_t>(middle * w + x)] < 128 && x > middle - 80 && x < middle + 80;
  EXPECT_NEAR(run, 50 * 72 / 25.4, 1.0);
  EXPECT_NE(runShell("pdfinfo '" + path("small.pdf") + "'").find("Pages:           1"), std::string::npos);

  // The plotter file parsed back: every outline point of the exported pieces lies on a stroke.
  const std::string hpgl = readAll(dir_ / "skirt.plt");
  ASSERT_EQ(hpgl.rfind("IN;", 0), 0u) << hpgl.substr(0, 80);
  std::vector<std::vector<GarmentPoint>> strokes;
  // The pen's position, carried from command to command, because a PD gives only the points it
  // draws to and not where it starts.
  GarmentPoint at;
  static const std::regex command("(PU|PD)([-0-9,]*);");
  for (std::sregex_iterator it(hpgl.begin(), hpgl.end(), command), end; it != end; ++it) {
    std::vector<double> v;
    std::istringstream numbers(std::regex_replace((*it)[2].str(), std::regex(","), " "));
    // 40 plotter units make a millimetre: 400 becomes 10.0.
    for (double d; numbers >> d;) v.push_back(d / 40.0);
    if ((*it)[1] == "PU") {
      // A PU without coordinates lifts the pen where it stands.
      if (v.size() >= 2) at = {v[0], v[1]};
      continue;
    }
    // "PU0,0;PD400,0,400,400;" gives the stroke (0,0), (10,0), (10,10).
    std::vector<GarmentPoint> stroke{at};
    for (size_t k = 0; k + 1 < v.size(); k += 2) stroke.push_back({v[k], v[k + 1]});
    at = stroke.back();
    strokes.push_back(stroke);
  }
  GarmentStyle style;
  GarmentReadReport report;
  const std::string dxf = readAll(dir_ / "skirt.dxf"), rul = readAll(dir_ / "skirt.rul");
  ASSERT_TRUE(ReadGarmentFiles(dxf, &rul, style, report)) << report.detail;
  // The plot is taken to start at the lower left corner of the outlines, so this corner is added
  // to the stroke points to bring them back to the pieces' coordinates. Index 0 is size 38, the
  // first in the list and also the sample.
  double minX = 1e300, minY = 1e300;
  for (const auto& p : style.pieces)
    for (const auto& q : p.sizes[0].boundary.points) minX = std::min(minX, q.x), minY = std::min(minY, q.y);
  int onStroke = 0, points = 0;
  for (const auto& p : style.pieces) {
    for (const auto& q : p.sizes[0].boundary.points) {
      ++points;
      double best = 1e300;
      for (const auto& s : strokes) {
        for (size_t i = 0; i + 1 < s.size(); ++i) {
          const double ax = s[i].x + minX, ay = s[i].y + minY, dx = s[i + 1].x - s[i].x, dy = s[i + 1].y - s[i].y;
          const double len2 = dx * dx + dy * dy;
          // Projects the point on the segment and clamps to its ends: for (0,0) to (10,0) and the
          // point (12,0), t is 1.2, becomes 1, and the distance is 2. A segment of no length would
          // divide by zero, so its start is used.
          const double t = len2 > 0 ? std::clamp(((q.x - ax) * dx + (q.y - ay) * dy) / len2, 0.0, 1.0) : 0.0;
          best = std::min(best, std::hypot(q.x - ax - dx * t, q.y - ay - dy * t));
        }
      }
      // 0.1 mm leaves room for the rounding to plotter steps of 0.025 mm.
      onStroke += best <= 0.1;
    }
  }
  EXPECT_GT(points, 12);
  EXPECT_EQ(onStroke, points);
}

TEST_F(ExchangeRun, ImportBuildsThePiecesAndADamagedFileChangesNothing) {
  runSkirt("Kroja:Eksport:AAMA\n\nWzorzec\n" + path("skirt.dxf") + "\n");
  // The same file with the front's boundary left open.
  std::string damaged = readAll(dir_ / "skirt.dxf");
  const size_t front = damaged.find("\r\n2\r\nFront\r\n");
  // A search that starts at npos gives npos again, so the one assertion below covers all three
  // searches.
  const size_t flag = damaged.find("70\r\n1\r\n", damaged.find("POLYLINE", front));
  ASSERT_NE(flag, std::string::npos);
  damaged.replace(flag, 7, "70\r\n0\r\n");
  std::ofstream(dir_ / "damaged.dxf", std::ios::binary) << damaged;
  // The rule file goes along under the new stem, which leaves the open boundary as the only
  // difference from the exported pair.
  fs::copy_file(dir_ / "skirt.rul", dir_ / "damaged.rul");

  const fs::path importScript = dir_ / "import.scr";
  std::ofstream(importScript) << "Kroja:Wczytaj:AAMA\n" << path("damaged.dxf") << "\n";
  std::string transcript;
  // A refused import is no failure of the run: the exit code stays 0 and the drawing is still
  // saved.
  ASSERT_EQ(run("--script '" + importScript.string() + "' --save '" + path("refused.dxf") + "'", transcript), 0);
  EXPECT_NE(transcript.find(path("damaged.dxf") + ", blok Front: obrys formy nie jest zamknięty"), std::string::npos)
      << transcript;
  // Python strings are in single quotes because the whole program is passed to the shell in double
  // quotes.
  const char* groups = "import sys, ezdxf; d = ezdxf.readfile(sys.argv[1]); print('groups', sorted(n for n, g in d.groups)); "
                       "print('layers', sorted(l.dxf.name for l in d.layers))";
  const std::string refused = runShell("/usr/bin/python3 -c \"" + std::string(groups) + "\" '" + path("refused.dxf") + "'");
  // No groups, and below only the two layers 0 and DEFPOINTS: the refused import has left nothing
  // in the drawing.
  EXPECT_NE(refused.find("groups []"), std::string::npos) << refused;
  EXPECT_NE(refused.find("layers ['0', 'DEFPOINTS']"), std::string::npos) << refused;

  // Opening the stream again empties the earlier script. The same file is imported twice: the
  // first import builds the pieces, the second must be turned down because the drawing already has
  // them.
  std::ofstream(importScript) << "Kroja:Wczytaj:AAMA\n" << path("skirt.dxf") << "\nKroja:Wczytaj:AAMA\n" << path("skirt.dxf") << "\n";
  ASSERT_EQ(run("--script '" + importScript.string() + "' --save '" + path("imported.dxf") + "'", transcript), 0);
  EXPECT_NE(transcript.find("Wczytano form: 3, rozmiarów: 3, z " + path("skirt.dxf")), std::string::npos) << transcript;
  EXPECT_NE(transcript.find("Rysunek ma już formę"), std::string::npos) << transcript;
  const std::string imported = runShell("/usr/bin/python3 -c \"" + std::string(groups) + "\" '" + path("imported.dxf") + "'");
  EXPECT_NE(imported.find("'Front|0', 'Front|38', 'Front|40', 'Front|42'"), std::string::npos) << imported;
  // The second layer name ends in an apostrophe, which makes Python print it in double quotes.
  EXPECT_NE(imported.find("'^38', \"^38'\""), std::string::npos) << imported;
  EXPECT_EQ(outsideCheck(dir_ / "imported.dxf").rfind("errors 0", 0), 0u);
}

}  // namespace
