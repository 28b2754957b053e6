// GarmentDxfFuzz.cpp: libFuzzer target for the pattern DXF reader: any bytes, alone or with a grade-rule
// file after a form feed, must read into a consistent style or be refused with a problem, and a style that
// reads must write and read back again.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "exchange/GarmentDxfReader.h"
#include "exchange/GarmentDxfWriter.h"

namespace {

void Fail(const char* why) {
  std::fprintf(stderr, "%s\n", why);
  std::abort();
}

// Every piece in every size of the style, with the same point counts in each size.
bool Consistent(const GarmentStyle& style) {
  if (style.sizes.empty() || style.sample < 0 || style.sample >= static_cast<int>(style.sizes.size())) return false;
  for (const GarmentPiece& piece : style.pieces) {
    if (piece.sizes.size() != style.sizes.size()) return false;
    const GarmentShape& first = piece.sizes.front();
    for (const GarmentShape& shape : piece.sizes) {
      if (shape.boundary.points.size() != first.boundary.points.size() ||
          shape.internalLines.size() != first.internalLines.size() ||
          shape.cutouts.size() != first.cutouts.size() || shape.notches.size() != first.notches.size())
        return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const size_t split = input.find('\f');
  const std::string dxf = input.substr(0, split);
  const std::string rul = split == std::string::npos ? std::string() : input.substr(split + 1);
  const std::string* rules = split == std::string::npos ? nullptr : &rul;

  GarmentStyle style;
  GarmentReadReport report;
  if (!ReadGarmentFiles(dxf, rules, style, report)) {
    if (report.problem == GarmentProblem::None) Fail("a refused file names no problem");
    return 0;
  }
  if (report.problem != GarmentProblem::None) Fail("a file that reads names a problem");
  if (!Consistent(style)) Fail("a file that reads gives pieces without every size");

  GarmentWriteOptions options;
  options.flavour = report.flavour;
  options.form = report.form;
  const GarmentFiles written = WriteGarmentFiles(style, options);
  GarmentStyle again;
  GarmentReadReport second;
  const bool withRules = options.form == GarmentForm::Sample;
  if (!ReadGarmentFiles(written.dxf, withRules ? &written.rul : nullptr, again, second)) {
    std::fprintf(stderr, "a style we wrote does not read back: %s %s\n", second.block.c_str(), second.detail.c_str());
    std::abort();
  }
  return 0;
}
