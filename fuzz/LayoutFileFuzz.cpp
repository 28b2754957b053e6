// LayoutFileFuzz.cpp: libFuzzer target for the repository and layout size files, both formats over the same
// bytes: any file must load within the bounds of a layout or be refused leaving the layout as it was, and
// what loads must save and load back.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz/ModuleFuzzFolder.h"
#include "plot/Layout_saver.h"

namespace {

void Fail(const char* format, const char* what) {
  std::fprintf(stderr, format, what);
  std::fprintf(stderr, "\n");
  std::abort();
}

bool WithinBounds(double size) { return std::isfinite(size) && size >= 0 && size <= Layout_saver::kMaxSize; }

template <class Format>
void Check(const char* name, const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path file = fuzz_folder::Root() / name;
  fuzz_folder::WriteBytes(file, data, size);
  Format layout;
  layout.width = 7;
  layout.length = 11;
  const int status = layout.Load(file.wstring().c_str());
  if (status != 0) {
    if (status != Layout_saver::kUnreadable && status != Layout_saver::kRefused) Fail("%s: unknown status", name);
    if (layout.width != 7 || layout.length != 11 || layout.Count() != 0) Fail("%s: a refused file changed the layout", name);
    return;
  }
  if (!WithinBounds(layout.width) || !WithinBounds(layout.length)) Fail("%s: a size out of bounds loaded", name);

  const std::filesystem::path again = fuzz_folder::Root() / (std::string("again-") + name);
  layout.path = again.wstring().c_str();
  if (!layout.Save()) Fail("%s: a file that loads does not save", name);
  Format back;
  if (back.Load(again.wstring().c_str()) != 0) Fail("%s: a file we saved does not load back", name);
  if (back.Count() != layout.Count() || std::fabs(back.width - layout.width) > 1e-4 ||
      std::fabs(back.length - layout.length) > 1e-4)
    Fail("%s: a file we saved loads back different", name);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_folder::SetUp();
  // The model drawing the seeds name: a drawing that opens, without piece records.
  static const bool modelCopied = std::filesystem::copy_file(
      std::filesystem::path(KROJA_SOURCE_DIR) / "examples" / "skirt.dxf", fuzz_folder::Root() / "model.dxf",
      std::filesystem::copy_options::overwrite_existing);
  (void)modelCopied;
  Check<Layout_KRM>("layout.krm", data, size);
  Check<Layout_KRL>("layout.krl", data, size);
  return 0;
}
