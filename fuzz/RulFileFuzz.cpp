// RulFileFuzz.cpp: libFuzzer target for the grade-rule file reader: any bytes must read or be refused with
// a reason, and what reads has a size list and a value per size in every rule.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "exchange/RulFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  RulContents contents;
  std::string error;
  if (!ReadRul(text, contents, error)) {
    if (error.empty()) {
      std::fprintf(stderr, "a refused rule file gives no reason\n");
      std::abort();
    }
    return 0;
  }
  if (!error.empty()) {
    std::fprintf(stderr, "a rule file that reads gives a reason: %s\n", error.c_str());
    std::abort();
  }
  const auto& sizes = contents.sizes;
  for (int number = 1; number <= contents.rules.Count(); ++number) {
    if (contents.rules.Has(number) && contents.rules.Rule(number).size() != sizes.size()) {
      std::fprintf(stderr, "rule %d has %zu values for %zu sizes\n", number, contents.rules.Rule(number).size(),
                   sizes.size());
      std::abort();
    }
  }
  return 0;
}
