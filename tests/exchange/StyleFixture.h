// StyleFixture.h: small graded styles for the exchange tests — a front with a curved side, a notch, a drill
// hole, a dart line and a grain line, and a plain back, in sizes 36, 38 (sample) and 40 — and the
// comparisons of two styles.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "exchange/GarmentStyle.h"

namespace fixture {

inline std::string ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void WriteAll(const std::filesystem::path& p, const std::string& text) {
  std::ofstream(p, std::ios::binary) << text;
}

// Size k of the front: wider by 4 mm a size at the side seam, longer by 6 mm a size; the curved side is a
// quarter circle whose radius grows with the size.
inline GarmentShape Front(double k) {
  GarmentShape s;
  const double w = 200 + 4 * k, h = 300 + 6 * k, r = 60 + 2 * k;
  s.boundary.closed = true;
  s.boundary.points = {{0, 0}, {w, 0}};
  // The arc from (w, h - r) up to (w - r, h), flattened in 8 steps.
  for (int i = 0; i <= 8; ++i) {
    const double a = (M_PI / 2) * i / 8;
    s.boundary.points.push_back({w - r + r * std::cos(a), h - r + r * std::sin(a)});
  }
  s.boundary.points.push_back({0, h});
  s.boundary.turns = {0, 1, 2, 10, 11};
  GarmentLine dart;
  dart.points = {{80 + k, 0}, {90 + k, 120 + 2 * k}, {100 + k, 0}};
  s.internalLines.push_back(dart);
  s.drillHoles.push_back({90 + k, 110 + 2 * k});
  s.notches.push_back({{w, 150 + 3 * k}, 180.0});
  s.hasGrainLine = true;
  s.grainStart = {40, 60};
  s.grainEnd = {40, 240 + 6 * k};
  return s;
}

inline GarmentShape Back(double k) {
  GarmentShape s;
  s.boundary.closed = true;
  s.boundary.points = {{300, 0}, {480 + 5 * k, 0}, {480 + 5 * k, 280 + 6 * k}, {300, 280 + 6 * k}};
  s.boundary.turns = {0, 1, 2, 3};
  s.hasSewLine = true;
  s.sewLine = s.boundary;
  // The cut line 10 mm outside, its corners not grade points.
  s.boundary.points = {{290, -10}, {490 + 5 * k, -10}, {490 + 5 * k, 290 + 6 * k}, {290, 290 + 6 * k}};
  s.boundary.turns = {};
  GarmentLine hole;
  hole.closed = true;
  hole.points = {{350, 100}, {360 + k, 100}, {360 + k, 110 + k}, {350, 110 + k}};
  s.cutouts.push_back(hole);
  return s;
}

inline GarmentStyle Style() {
  GarmentStyle style;
  style.name = "SKIRT 1";
  style.ruleTable = "SKIRT";
  style.sizes = {"36", "38", "40"};
  style.sample = 1;
  GarmentPiece front{"FRONT", 2, "WOOL", {}};
  GarmentPiece back{"BACK", 1, "LINING", {}};
  for (int k = -1; k <= 1; ++k) {
    front.sizes.push_back(Front(k));
    back.sizes.push_back(Back(k));
  }
  style.pieces = {front, back};
  return style;
}

inline double Gap(const GarmentPoint& a, const GarmentPoint& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Every point of every element of every size within `tol`.
inline void ExpectSameShapes(const GarmentStyle& want, const GarmentStyle& got, double tol) {
  ASSERT_EQ(got.sizes, want.sizes);
  ASSERT_EQ(got.sample, want.sample);
  ASSERT_EQ(got.pieces.size(), want.pieces.size());
  for (size_t p = 0; p < want.pieces.size(); ++p) {
    const GarmentPiece& a = want.pieces[p];
    const GarmentPiece& b = got.pieces[p];
    EXPECT_EQ(b.name, a.name);
    EXPECT_EQ(b.quantity, a.quantity);
    EXPECT_EQ(b.category, a.category);
    ASSERT_EQ(b.sizes.size(), a.sizes.size());
    for (size_t s = 0; s < a.sizes.size(); ++s) {
      const GarmentShape& x = a.sizes[s];
      const GarmentShape& y = b.sizes[s];
      auto lines = [&](const GarmentLine& l, const GarmentLine& m, const char* what) {
        ASSERT_EQ(m.points.size(), l.points.size()) << a.name << " " << want.sizes[s] << " " << what;
        for (size_t i = 0; i < l.points.size(); ++i)
          EXPECT_LE(Gap(l.points[i], m.points[i]), tol) << a.name << " " << want.sizes[s] << " " << what << " " << i;
        EXPECT_EQ(m.closed, l.closed);
      };
      lines(x.boundary, y.boundary, "boundary");
      EXPECT_EQ(y.boundary.turns, x.boundary.turns);
      ASSERT_EQ(y.hasSewLine, x.hasSewLine);
      if (x.hasSewLine) lines(x.sewLine, y.sewLine, "sew line");
      ASSERT_EQ(y.internalLines.size(), x.internalLines.size());
      for (size_t i = 0; i < x.internalLines.size(); ++i) lines(x.internalLines[i], y.internalLines[i], "internal");
      ASSERT_EQ(y.cutouts.size(), x.cutouts.size());
      for (size_t i = 0; i < x.cutouts.size(); ++i) lines(x.cutouts[i], y.cutouts[i], "cut-out");
      ASSERT_EQ(y.drillHoles.size(), x.drillHoles.size());
      for (size_t i = 0; i < x.drillHoles.size(); ++i) EXPECT_LE(Gap(x.drillHoles[i], y.drillHoles[i]), tol);
      ASSERT_EQ(y.notches.size(), x.notches.size());
      for (size_t i = 0; i < x.notches.size(); ++i) {
        EXPECT_LE(Gap(x.notches[i].at, y.notches[i].at), tol) << "notch";
        EXPECT_NEAR(y.notches[i].angle, x.notches[i].angle, 1e-3);
      }
      ASSERT_EQ(y.hasGrainLine, x.hasGrainLine);
      if (x.hasGrainLine) {
        EXPECT_LE(Gap(x.grainStart, y.grainStart), tol);
        EXPECT_LE(Gap(x.grainEnd, y.grainEnd), tol);
      }
    }
  }
}

inline std::filesystem::path TempDir(const std::string& name) {
  auto dir = std::filesystem::temp_directory_path() / ("kroja-exchange-" + std::to_string(::getpid()) + "-" + name);
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

inline std::string RunShell(const std::string& cmd) {
  std::string result;
  if (FILE* p = popen(cmd.c_str(), "r")) {
    char buf[512];
    while (fgets(buf, sizeof buf, p)) result += buf;
    pclose(p);
  }
  return result;
}

inline std::string SourceDir() {
  const char* v = std::getenv("KROJA_SOURCE_DIR");
  return v ? v : std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().string();
}

}  // namespace fixture
