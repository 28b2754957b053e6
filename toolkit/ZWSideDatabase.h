// ZWSideDatabase.h: the reader of one drawing file that is not the working drawing (model drawings of a
// layout) — the database read, its status, and the "open: " / "failed to open: " / "close: " log lines.
#pragma once

#include "host/db/ZcDbSideDatabase.h"
#include "toolkit/Printer.h"

class ZWSideDatabase {
 public:
  explicit ZWSideDatabase(const CString& path) : path(path) {}
  // Releases the database read, logging "close: ".
  ~ZWSideDatabase();
  ZWSideDatabase(const ZWSideDatabase&) = delete;
  ZWSideDatabase& operator=(const ZWSideDatabase&) = delete;

  // Reads the file into a new database; answers (and keeps) the reader's status.
  int Open();
  ZcDbDatabase* database() const { return side_.database(); }

  FilePrinter printer;
  CString path;
  int status = 374;  // until the file has been read

 private:
  ZcDbSideDatabase side_;
};
