// ZWSideDatabase.cpp: reading and releasing a side drawing with its log lines.
#include "toolkit/ZWSideDatabase.h"

ZWSideDatabase::~ZWSideDatabase() {
  if (!side_.database()) return;
  printer.print(L"close: " + path);
  side_.release();
}

int ZWSideDatabase::Open() {
  printer.print(L"open: " + path);
  status = side_.read(path);
  if (status != 0) printer.print(L"failed to open: " + path);
  return status;
}
