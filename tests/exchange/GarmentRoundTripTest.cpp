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
