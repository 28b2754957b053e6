// BadInputTest.cpp: files that must be refused — each with the problem and the block it was found in.
#include <gtest/gtest.h>

#include <functional>

#include "exchange/GarmentDxfReader.h"
#include "exchange/GarmentDxfWriter.h"
#include "tests/exchange/StyleFixture.h"

using namespace fixture;

namespace {

// Spoils files that the writer made from the fixture style and checks how the reader answers. The
// table-driven suite applies one named damage per case and compares the reported problem and block
// with the expected ones. The random suite damages either text a thousand times per form and
// accepts a refusal with a problem set or a style whose pieces agree on the number of sizes. Both
// work on strings in memory and start from this function, whose fixed stamp keeps the date and
// time out of the results. The named damages search for exact writer text, CRLF included, so a
// change in the writer's layout has to be followed in them.
GarmentFiles Written(GarmentForm form) {
  GarmentWriteOptions o;
  o.form = form;
  o.stamp = {"25-12-2026", "03:00"};
  return WriteGarmentFiles(Style(), o);
}

// Changes the first occurrence alone. The function is void because ASSERT_NE returns from it on
// failure, and that return leaves only this helper: the calling test goes on with the text
// unchanged.
void Replace(std::string& text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos) << from;
  text.replace(at, from.size(), to);
}

struct BadCase {
  const char* name;
  GarmentForm form;
  // Gets both texts by reference, so a case can spoil the drawing, the rule file or both, and
  // leaves the other as written.
  std::function<void(std::string& dxf, std::string& rul)> spoil;
  GarmentProblem problem;
  // Empty where the report is expected to name no block, as for faults of the whole drawing or of
  // the rule file.
  const char* block;
};

// gtest finds this by argument-dependent lookup when it prints a parameter; without it a failing
// case would be shown as raw bytes.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class BadInput : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadInput, IsRefusedWithItsBlock) {
  GarmentFiles files = Written(GetParam().form);
  GetParam().spoil(files.dxf, files.rul);
  GarmentStyle style;
  GarmentReadReport report;
  EXPECT_FALSE(ReadGarmentFiles(files.dxf, &files.rul, style, report));
  EXPECT_EQ(report.problem, GetParam().problem) << report.detail;
  EXPECT_EQ(report.block, GetParam().block) << report.detail;
}

// The last argument turns each case's name into the test's suffix, so names must be unique and
// hold only letters, digits and underscores. In RuleWithTooFewSizes the inserted lines leave rule
// 2 with a single pair while the list has three sizes, and hand its former pairs to rule 77.
INSTANTIATE_TEST_SUITE_P(
    Files, BadInput,
    ::testing::Values(
        BadCase{"NotADxf", GarmentForm::Sample,
                [](std::string& d, std::string&) { d = "PK\x03\x04 this is a zip file\n"; },
                GarmentProblem::NotPatternFile, ""},
        BadCase{"ADxfWithoutPieces", GarmentForm::Sample,
                [](std::string& d, std::string&) { d = "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n1\n0\nENDSEC\n0\nEOF\n"; },
                GarmentProblem::NotPatternFile, ""},
        BadCase{"OpenBoundary", GarmentForm::Sample,
                // The back's closed cut line made open: the flag of its first POLYLINE on layer 1 after BACK.
                [](std::string& d, std::string&) {
                  // The CRLF on both sides makes the match a whole group, code 2 with the value
                  // BACK, and not a text that merely contains the word.
                  const size_t back = d.find("\r\n2\r\nBACK\r\n");
                  const size_t flag = d.find("\r\n66\r\n1\r\n10\r\n0.0000\r\n20\r\n0.0000\r\n30\r\n0.0000\r\n70\r\n1\r\n", back);
                  // Both strings are 7 characters long, so only the flag's digit changes and no
                  // group shifts.
                  d.replace(d.find("70\r\n1\r\n", flag), 7, "70\r\n0\r\n");
                },
                GarmentProblem::OpenBoundary, "BACK"},
        BadCase{"MismatchedPointCounts", GarmentForm::Nest,
                // One vertex fewer in the front's size 40.
                [](std::string& d, std::string&) {
                  const size_t block = d.find("\r\n2\r\nFRONT_40\r\n");
                  const size_t vertex = d.find("0\r\nVERTEX\r\n", block);
                  // Erases from one VERTEX group up to the next, which is one whole vertex record.
                  // The search starts at vertex + 1 so that it does not find the same record
                  // again.
                  d.erase(vertex, d.find("0\r\nVERTEX\r\n", vertex + 1) - vertex);
                },
                GarmentProblem::PointCounts, "FRONT_40"},
        BadCase{"RuleMissingFromTheRuleFile", GarmentForm::Sample,
                [](std::string&, std::string& r) { Replace(r, "RULE: DELTA 2\r\n", "RULE: DELTA 999\r\n"); },
                GarmentProblem::MissingRule, "FRONT"},
        BadCase{"UnknownUnits", GarmentForm::Sample,
                [](std::string& d, std::string&) { Replace(d, "Units: METRIC", "Units: CUBITS"); },
                GarmentProblem::UnknownUnits, ""},
        BadCase{"UnknownUnitsInTheRuleFile", GarmentForm::Sample,
                [](std::string&, std::string& r) { Replace(r, "UNITS: METRIC", "UNITS: FEET"); },
                GarmentProblem::UnknownUnits, ""},
        BadCase{"PieceNameWithTheGroupSeparator", GarmentForm::Sample,
                [](std::string& d, std::string&) { Replace(d, "Piece Name: FRONT", "Piece Name: FRONT|38"); },
                GarmentProblem::BadText, "FRONT"},
        BadCase{"TextWithControlCharacters", GarmentForm::Sample,
                [](std::string& d, std::string&) { Replace(d, "Category: WOOL", "Category: WO\x1b[2JOL"); },
                GarmentProblem::BadText, "FRONT"},
        BadCase{"SizeNamedLikeALayerMark", GarmentForm::Sample,
                [](std::string&, std::string& r) { Replace(r, "SIZE LIST: 36 38 40", "SIZE LIST: 36 38 ^40"); },
                GarmentProblem::BadText, ""},
        BadCase{"SizeWithABlank", GarmentForm::Nest,
                // A size list is split at blanks: "3 8" could not be written into one.
                [](std::string& d, std::string&) {
                  // Every occurrence is changed, so no block keeps the old size name. The pattern
                  // is 10 characters long, and the replacement no longer matches it, so the search
                  // may resume at the same place and still end.
                  for (size_t at = d.find("\nSize: 38\r"); at != std::string::npos; at = d.find("\nSize: 38\r", at))
                    d.replace(at, 10, "\nSize: 3 8\r");
                },
                GarmentProblem::BadText, ""},
        BadCase{"CoordinateOutOfAllProportion", GarmentForm::Sample,
                [](std::string& d, std::string&) { Replace(d, "10\r\n200.0000\r\n", "10\r\n1e300\r\n"); },
                GarmentProblem::BadNumber, "FRONT"},
        BadCase{"RuleWithTooFewSizes", GarmentForm::Sample,
                [](std::string&, std::string& r) { Replace(r, "RULE: DELTA 2\r\n", "RULE: DELTA 2\r\n0.0, 0.0\r\nRULE: DELTA 77\r\n"); },
                GarmentProblem::BadRuleFile, ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// Damage of every kind at random places — bytes changed, lines dropped or doubled, the file cut short —
// is either refused or read into a whole style; never more or fewer sizes than the style has.
TEST(DamagedFiles, AreRefusedOrReadWhole) {
  for (GarmentForm form : {GarmentForm::Sample, GarmentForm::Nest}) {
    const GarmentFiles files = Written(form);
    // Set anew for each form, so a failing round fails again in the next run.
    unsigned seed = 20261225;
    // A linear congruential generator on unsigned arithmetic, where overflow wraps by definition.
    // The shift drops the lowest bits, which repeat after short periods; below must not be zero.
    auto next = [&seed](size_t below) {
      seed = seed * 1103515245u + 12345u;
      return static_cast<size_t>((seed >> 8) % below);
    };
    int refused = 0, read = 0;
    for (int round = 0; round < 1000; ++round) {
      std::string dxf = files.dxf, rul = files.rul;
      // About one round in four damages the rule file, the others the drawing.
      std::string& target = next(4) == 0 ? rul : dxf;
      switch (next(4)) {
        case 0:
          for (int k = 0; k < 5; ++k) target[next(target.size())] = static_cast<char>(next(256));
          break;
        case 1: {
          const size_t at = target.find('\n', next(target.size()));
          // Removes the newline at the found place and the line after it: "a\nb\nc" with at = 1
          // becomes "a\nc". With no further newline the count wraps to a huge value and erase
          // stops at the end of the text.
          if (at != std::string::npos) target.erase(at, target.find('\n', at + 1) - at);
          break;
        }
        case 2: {
          const size_t at = target.find('\n', next(target.size()));
          // Doubles the line after the newline: "a\nb\nc" with at = 1 becomes "a\nb\nb\nc".
          if (at != std::string::npos) target.insert(at, target.substr(at, target.find('\n', at + 1) - at));
          break;
        }
        default:
          // The new length is always below the old one and may be 0, so an empty file can come up
          // too.
          target.resize(next(target.size()));
      }
      GarmentStyle style;
      GarmentReadReport report;
      if (!ReadGarmentFiles(dxf, &rul, style, report)) {
        ++refused;
        EXPECT_NE(report.problem, GarmentProblem::None);
        continue;
      }
      ++read;
      for (const auto& piece : style.pieces) ASSERT_EQ(piece.sizes.size(), style.sizes.size());
    }
    // Without both counts above zero the loop could pass by refusing everything or by accepting
    // everything.
    EXPECT_GT(refused, 0);
    EXPECT_GT(read, 0);
  }
}

}  // namespace
