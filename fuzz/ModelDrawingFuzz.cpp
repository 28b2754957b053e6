// ModelDrawingFuzz.cpp: libFuzzer target for what the marker layout reads out of a model drawing: any bytes
// that read as a drawing must give its size table and its piece records (names, modes, counts) without
// failing, as the repository reads them from a model drawing it is pointed at.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

#include "construction/Kroja_Parts.h"
#include "fuzz/ModuleFuzzFolder.h"
#include "grading/Kroja_Sizes_ZW.h"
#include "host/db/ZcDbDatabase.h"
#include "host/db/dxf/ZcDbDxfDatabase.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_folder::SetUp();
  std::unique_ptr<ZcDbDatabase> model;
  std::wstring error;
  if (zcdbDxfReadText(std::string_view(reinterpret_cast<const char*>(data), size), model, error) != Zcad::eOk)
    return 0;
  Kroja_Sizes_ZW table;
  (void)table.Load(model.get());
  Kroja_Size base;
  (void)table.GetBase(base);
  Kroja_Parts parts(model.get());
  if (parts.Load() != 0) return 0;
  for (const Kroja_Part& part : parts.parts) {
    if (part.name.IsEmpty()) std::fprintf(stderr, "a piece record without a name\n"), std::abort();
  }
  std::vector<Kroja_Part> kept;
  parts.PiecesOfMaterial(L"", kept);
  return 0;
}
