// SizeFileFuzz.cpp: libFuzzer target for the size-table file reader, both formats over the same bytes: any
// file must give a table within the bounds of a size table (its count, colour indexes) or be refused.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "fuzz/ModuleFuzzFolder.h"
#include "grading/Kroja_Sizes_ToFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_folder::SetUp();
  for (const char* name : {"sizes.krs", "sizes.rzm"}) {
    const std::filesystem::path file = fuzz_folder::Root() / name;
    fuzz_folder::WriteBytes(file, data, size);
    std::vector<Kroja_Size> sizes;
    Kroja_Sizes_ToFile reader;
    if (!reader.LoadTable(file.wstring().c_str(), sizes)) {
      if (!sizes.empty()) std::fprintf(stderr, "%s: a refused file gave sizes\n", name), std::abort();
      continue;
    }
    if (sizes.size() > static_cast<size_t>(Kroja_Sizes_Interpreter::kMaxSizes))
      std::fprintf(stderr, "%s: %zu sizes read\n", name, sizes.size()), std::abort();
    for (const Kroja_Size& read : sizes) {
      if (read.colour < 0 || read.colour > 256)
        std::fprintf(stderr, "%s: colour %d read\n", name, read.colour), std::abort();
    }
  }
  return 0;
}
