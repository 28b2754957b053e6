// DxfSampleWriter.cpp: writes the sample drawing to the file named on the command line, for the outside
// reader's check that runs after it.
#include <cstdio>
#include <string>

#include "host/db/ZcDbDatabase.h"
#include "host/db/dxf/ZcDbDxfDatabase.h"
#include "tests/host/dxf/DxfSampleDrawing.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FILE.dxf\n", argv[0]);
    return 2;
  }
  std::string name = argv[1];
  std::wstring path(name.begin(), name.end());
  std::wstring error;
  auto db = makeSampleDrawing();
  if (zcdbDxfWriteFile(*db, path.c_str(), error) != Zcad::eOk) {
    std::fprintf(stderr, "%ls\n", error.c_str());
    return 1;
  }
  return 0;
}
