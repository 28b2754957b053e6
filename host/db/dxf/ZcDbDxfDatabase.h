// ZcDbDxfDatabase.h: whole drawings to and from DXF text and files: a database written as DXF (R2010,
// AC1024) and a DXF file read into a new database that is handed over only when the whole file was read.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "host/rx/ZcadErrorStatus.h"

class ZcDbDatabase;

// The drawing as DXF text. Adds to the drawing, once, the records files need that it lacks (layouts,
// viewport table, block begin and end handles); nothing else changes.
Zcad::ErrorStatus zcdbDxfWriteText(ZcDbDatabase& db, std::string& text, std::wstring& error);
// Writes the drawing to `path` through a temporary file renamed over it; a failed save leaves the old file.
Zcad::ErrorStatus zcdbDxfWriteFile(ZcDbDatabase& db, const wchar_t* path, std::wstring& error);

// Reads DXF text into a new database (a side database when `sideDatabase`). On failure `db` is left empty
// and `error` names the line where reading failed ("line 12: ...").
Zcad::ErrorStatus zcdbDxfReadText(std::string_view text, std::unique_ptr<ZcDbDatabase>& db,
                                  std::wstring& error, bool sideDatabase = false);
// The same for a file; the file name is kept as the database's filename.
Zcad::ErrorStatus zcdbDxfReadFile(const wchar_t* path, std::unique_ptr<ZcDbDatabase>& db, std::wstring& error,
                                  bool sideDatabase = true);
