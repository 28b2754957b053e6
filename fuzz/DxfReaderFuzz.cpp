// DxfReaderFuzz.cpp: libFuzzer target for the DXF reader: any bytes must read or fail cleanly, and whatever
// reads must write and read back again.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "host/db/ZcDbDatabase.h"
#include "host/db/dxf/ZcDbDxfDatabase.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::unique_ptr<ZcDbDatabase> db;
  std::wstring error;
  if (zcdbDxfReadText(text, db, error) != Zcad::eOk) {
    // A refused file must say where it went wrong.
    if (error.rfind(L"line ", 0) != 0) std::abort();
    return 0;
  }
  std::string written;
  if (zcdbDxfWriteText(*db, written, error) != Zcad::eOk) std::abort();
  std::unique_ptr<ZcDbDatabase> again;
  if (zcdbDxfReadText(written, again, error) != Zcad::eOk) {
    std::fprintf(stderr, "a file we wrote does not read back: %ls\n", error.c_str());
    std::abort();
  }
  return 0;
}
