// GarmentRoundTripTest.cpp: a graded style written as pattern DXF with its rule file and read back — both
// forms, both flavours, METRIC and ENGLISH — and the written files judged by outside readers.
#include <gtest/gtest.h>
#include <unistd.h>

#include <regex>

#include "exchange/GarmentDxfReader.h"
#include "exchange/GarmentDxfWriter.h"
#include "tests/exchange/StyleFixture.h"

using namespace fixture;

namespace {

GarmentWriteOptions Options(GarmentFlavour flavour, GarmentForm form) {
  GarmentWriteOptions o;
  o.flavour = flavour;
  o.form = form;
  o.stamp = {"25-12-2026", "03:00"};
  return o;
}

struct Case {
  GarmentFlavour flavour;
  GarmentForm form;
  const char* name;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class RoundTrip : public ::testing::TestWithParam<Case> {};

TEST_P(RoundTrip, EverySizeComesBackGraded) {
  const GarmentStyle style = Style();
  const GarmentFiles files = WriteGarmentFiles(style, Options(GetParam().flavour, GetParam().form));
  GarmentStyle back;
  GarmentReadReport report;
  ASSERT_TRUE(ReadGarmentFiles(files.dxf, &files.rul, back, report)) << report.detail << " " << report.block;
  EXPECT_EQ(report.form, GetParam().form);
  EXPECT_EQ(report.flavour, GetParam().flavour);
  EXPECT_EQ(back.name, style.name);
  ExpectSameShapes(style, back, 0.01);
}

// Piece names that open as the drawing's own block names do still make piece blocks, in both forms.
TEST_P(RoundTrip, PieceNamesOpeningWithBlockMarksComeBack) {
  GarmentStyle style = Style();
  style.pieces[0].name = "*FRONT";
  style.pieces[1].name = "$BACK";
  const GarmentFiles files = WriteGarmentFiles(style, Options(GetParam().flavour, GetParam().form));
  GarmentStyle back;
  GarmentReadReport report;
  ASSERT_TRUE(ReadGarmentFiles(files.dxf, &files.rul, back, report)) << report.detail << " " << report.block;
  ExpectSameShapes(style, back, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Forms, RoundTrip,
                         ::testing::Values(Case{GarmentFlavour::Aama, GarmentForm::Sample, "AamaSample"},
                                           Case{GarmentFlavour::Astm, GarmentForm::Sample, "AstmSample"},
                                           Case{GarmentFlavour::Aama, GarmentForm::Nest, "AamaNest"},
                                           Case{GarmentFlavour::Astm, GarmentForm::Nest, "AstmNest"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GarmentRules, RulesAreRelativeToTheSampleInSizeOrderAndOnlyWherePointsNeedThem) {
  const GarmentFiles files = WriteGarmentFiles(Style(), Options(GarmentFlavour::Aama, GarmentForm::Sample));
  EXPECT_NE(files.rul.find("SIZE LIST: 36 38 40"), std::string::npos);
  EXPECT_NE(files.rul.find("SAMPLE SIZE: 38"), std::string::npos);
  EXPECT_NE(files.rul.find("UNITS: METRIC"), std::string::npos);
  // The front's second corner moves 4 mm a size in x: -4 for 36, 0 for the sample, +4 for 40.
  EXPECT_NE(files.rul.find("-4.000, 0.000    0.000, 0.000    4.000, 0.000"), std::string::npos) << files.rul;
  // The straight bottom edge's points between the corners carry no rule of their own: the front's
  // boundary has 12 points, 5 turn points, and the arc's 7 inner points need rules only where the
  // growing radius bends them off the chord.
  const std::regex ruleText("\r\n1\r\n# [0-9]+\r\n");
  const auto count = std::distance(std::sregex_iterator(files.dxf.begin(), files.dxf.end(), ruleText), std::sregex_iterator());
  EXPECT_GT(count, 5);
  EXPECT_LT(count, 40);
}

TEST(GarmentRules, EnglishFilesAreReadInInches) {
  // The same style written in inches by hand: every coordinate and rule divided by 25.4.
  GarmentStyle style = Style();
  const GarmentFiles files = WriteGarmentFiles(style, Options(GarmentFlavour::Aama, GarmentForm::Sample));
  auto inches = [](const std::string& text, bool rul) {
    std::string out;
    std::istringstream in(text);
    std::string line;
    const std::regex number("-?[0-9]+\\.[0-9]+");
    bool value = false;
    int code = 0;
    while (std::getline(in, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (rul || (value && (code == 10 || code == 20 || code == 11 || code == 21))) {
        std::string converted;
        auto begin = std::sregex_iterator(line.begin(), line.end(), number);
        size_t last = 0;
        for (auto it = begin; it != std::sregex_iterator(); ++it) {
          converted += line.substr(last, static_cast<size_t>(it->position()) - last);
          char buf[32];
          std::snprintf(buf, sizeof buf, "%.6f", std::stod(it->str()) / 25.4);
          converted += buf;
          last = static_cast<size_t>(it->position() + it->length());
        }
        line = converted + line.substr(last);
      }
      if (!rul && !value) code = std::atoi(line.c_str());
      value = !value;
      out += line + "\r\n";
    }
    std::string units = rul ? "UNITS: METRIC" : "Units: METRIC";
    out.replace(out.find(units), units.size(), rul ? "UNITS: ENGLISH" : "Units: ENGLISH");
    return out;
  };
  const std::string dxf = inches(files.dxf, false), rul = inches(files.rul, true);
  GarmentStyle back;
  GarmentReadReport report;
  ASSERT_TRUE(ReadGarmentFiles(dxf, &rul, back, report)) << report.detail;
  EXPECT_EQ(report.units, GarmentUnits::English);
  ExpectSameShapes(style, back, 0.01);
}

TEST(GarmentRules, APieceWithoutSizesOrGradePointsStillMakesAFile) {
  GarmentStyle style;
  style.name = "PLAIN";
  style.sizes = {"0"};
  GarmentPiece piece{"SQUARE", 1, "", {}};
  GarmentShape shape;
  shape.boundary.closed = true;
  shape.boundary.points = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
  piece.sizes = {shape};
  style.pieces = {piece};
  const GarmentFiles files = WriteGarmentFiles(style, Options(GarmentFlavour::Astm, GarmentForm::Sample));
  GarmentStyle back;
  GarmentReadReport report;
  ASSERT_TRUE(ReadGarmentFiles(files.dxf, &files.rul, back, report)) << report.detail;
  ExpectSameShapes(style, back, 0.01);
}

// The files as outside readers see them: ezdxf audits them and finds the R12 layers and texts; the reader
// script of the tests rebuilds every size from the layers and the rule file alone.
TEST(GarmentFilesOutside, EzdxfAndAnIndependentReaderAgree) {
  const auto dir = TempDir("outside");
  const GarmentStyle style = Style();
  const GarmentFiles files = WriteGarmentFiles(style, Options(GarmentFlavour::Astm, GarmentForm::Sample));
  WriteAll(dir / "style.dxf", files.dxf);
  WriteAll(dir / "style.rul", files.rul);
  const std::string script = SourceDir() + "/tests/exchange/garment_reader.py";
  const std::string out = RunShell("/usr/bin/python3 '" + script + "' '" + (dir / "style.dxf").string() + "' 2>&1");
  EXPECT_NE(out.find("audit errors 0"), std::string::npos) << out;
  EXPECT_NE(out.find("version AC1009"), std::string::npos) << out;
  EXPECT_NE(out.find("layers 1 11 13 14 2 3 4 5 7 8 84 85 86 87"), std::string::npos) << out;
  EXPECT_NE(out.find("text Piece Name: FRONT"), std::string::npos) << out;
  EXPECT_NE(out.find("text Sample Size: 38"), std::string::npos) << out;
  // Its rebuilt sizes, point by point.
  std::istringstream lines(out);
  std::string line;
  int checked = 0;
  while (std::getline(lines, line)) {
    char piece[64], size[16];
    double x, y;
    int index;
    if (std::sscanf(line.c_str(), "boundary %63s %15s %d %lf %lf", piece, size, &index, &x, &y) != 5) continue;
    const auto p = std::string(piece) == "FRONT" ? 0u : 1u;
    const auto s = static_cast<size_t>(std::find(style.sizes.begin(), style.sizes.end(), size) - style.sizes.begin());
    ASSERT_LT(s, style.sizes.size());
    const GarmentPoint want = style.pieces[p].sizes[s].boundary.points.at(static_cast<size_t>(index));
    EXPECT_LE(Gap(want, {x, y}), 0.01) << line;
    ++checked;
  }
  EXPECT_EQ(checked, 3 * (12 + 4)) << out;
  std::filesystem::remove_all(dir);
}

}  // namespace

namespace {

// A file as other systems write it: the boundary in open fragments (one of them backwards), lower-case and
// upper-case keys, rule numbers only at the corners and a rule file of three sizes wrapped after two pairs.
TEST(ForeignFiles, FragmentsAreChainedAndPointsWithoutRulesFollowTheCorners) {
  auto pairs = [](std::initializer_list<std::pair<int, std::string>> list) {
    std::string out;
    for (const auto& [code, value] : list) out += std::to_string(code) + "\n" + value + "\n";
    return out;
  };
  auto polyline = [&](std::initializer_list<GarmentPoint> points) {
    std::string out = pairs({{0, "POLYLINE"}, {8, "1"}, {66, "1"}, {70, "0"}});
    for (const auto& p : points) out += pairs({{0, "VERTEX"}, {8, "1"}, {10, std::to_string(p.x)}, {20, std::to_string(p.y)}});
    return out + pairs({{0, "SEQEND"}, {8, "1"}});
  };
  auto mark = [&](double x, double y, int rule) {
    return pairs({{0, "POINT"}, {8, "2"}, {10, std::to_string(x)}, {20, std::to_string(y)}}) +
           pairs({{0, "TEXT"}, {8, "2"}, {10, std::to_string(x)}, {20, std::to_string(y)}, {40, "1"}, {1, "# " + std::to_string(rule)}});
  };
  const std::string dxf =
      pairs({{0, "SECTION"}, {2, "HEADER"}, {0, "ENDSEC"}, {0, "SECTION"}, {2, "BLOCKS"}, {0, "BLOCK"}, {8, "1"}, {2, "SQ"},
             {70, "64"}, {10, "0"}, {20, "0"}}) +
      pairs({{0, "TEXT"}, {8, "1"}, {10, "5"}, {20, "5"}, {40, "2"}, {1, "PIECE NAME: SQ"}}) +
      pairs({{0, "TEXT"}, {8, "1"}, {10, "5"}, {20, "3"}, {40, "2"}, {1, "SIZE: M"}}) +
      polyline({{0, 0}, {50, 0}, {100, 0}}) + polyline({{100, 100}, {100, 50}, {100, 0}}) +  // the second backwards
      polyline({{100, 100}, {0, 100}, {0, 0}}) + mark(0, 0, 1) + mark(100, 0, 2) + mark(100, 100, 3) + mark(0, 100, 1) +
      pairs({{0, "ENDBLK"}, {8, "1"}, {0, "ENDSEC"}, {0, "SECTION"}, {2, "ENTITIES"}}) +
      pairs({{0, "TEXT"}, {8, "1"}, {10, "0"}, {20, "-10"}, {40, "2"}, {1, "SAMPLE SIZE: M"}}) +
      pairs({{0, "INSERT"}, {8, "1"}, {2, "SQ"}, {10, "0"}, {20, "0"}, {0, "ENDSEC"}, {0, "EOF"}});
  const std::string rul =
      "ASTM/D13Proposal 1 Version: D 6673-04\nUNITS: METRIC\nSAMPLE SIZE: M\nNUMBER OF SIZES: 3\nSIZE LIST: S M L\n"
      "RULE: DELTA 1\n0.00, 0.00 0.00, 0.00\n0.00, 0.00\n"
      "RULE: DELTA 2\n-10.00, 0.00 0.00, 0.00\n10.00, 0.00\n"
      "RULE: DELTA 3\n-10.00, -20.00 0.00, 0.00\n10.00, 20.00\nEND\n";
  GarmentStyle style;
  GarmentReadReport report;
  ASSERT_TRUE(ReadGarmentFiles(dxf, &rul, style, report)) << report.detail << " " << report.block;
  EXPECT_EQ(report.flavour, GarmentFlavour::Aama);
  ASSERT_EQ(style.sizes, (std::vector<std::string>{"S", "M", "L"}));
  EXPECT_EQ(style.sample, 1);
  ASSERT_EQ(style.pieces.size(), 1u);
  const GarmentShape& large = style.pieces[0].sizes[2];
  ASSERT_EQ(large.boundary.points.size(), 6u);  // the fragments' shared ends once each
  EXPECT_EQ(large.boundary.turns, (std::vector<int>{0, 2, 4, 5}));
  // The points between the corners keep their share of the edge: (50, 0) halfway to the corner that moved
  // 10, (100, 50) halfway up the edge whose ends moved (10, 0) and (10, 20).
  const GarmentPoint want[] = {{0, 0}, {55, 0}, {110, 0}, {110, 60}, {110, 120}, {0, 100}};
  for (size_t i = 0; i < 6; ++i) EXPECT_LE(Gap(large.boundary.points[i], want[i]), 1e-9) << i;
}

}  // namespace
