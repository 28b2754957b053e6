// DxfSampleWriter.cpp: writes the sample drawing to the file named on the command line (or, given a second
// file, that drawing read and written again), for the outside reader's check that runs after it.
#include <cstdio>
#include <string>

#include "host/db/ZcDbDatabase.h"
#include "host/db/dxf/ZcDbDxfDatabase.h"
#include "tests/host/dxf/DxfSampleDrawing.h"

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: %s OUT.dxf [IN.dxf]\n", argv[0]);
    return 2;
  }
  std::string name = argv[1];
  std::wstring path(name.begin(), name.end());
  std::wstring error;
  std::unique_ptr<ZcDbDatabase> db;
  if (argc == 3) {
    std::string in = argv[2];
    if (zcdbDxfReadFile(std::wstring(in.begin(), in.end()).c_str(), db, error) != Zcad::eOk) {
      std::fprintf(stderr, "%ls\n", error.c_str());
      return 1;
    }
  } else {
    db = makeSampleDrawing();
  }
  if (zcdbDxfWriteFile(*db, path.c_str(), error) != Zcad::eOk) {
    std::fprintf(stderr, "%ls\n", error.c_str());
    return 1;
  }
  return 0;
}
