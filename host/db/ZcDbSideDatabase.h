// ZcDbSideDatabase.h: side databases — a drawing file read into a database that no document owns, released
// when dropped — and reading a drawing file's preview bitmap.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/db/ZcDbDatabase.h"

class ZcDbSideDatabase {
 public:
  ZcDbSideDatabase() = default;
  // Reads the file; a ".dwg" path that does not exist is read as the ".dxf" beside it.
  Zcad::ErrorStatus read(const wchar_t* path);
  ZcDbDatabase* database() const { return m_db.get(); }
  const std::wstring& errorText() const { return m_error; }
  // Drops the database now (the destructor does it otherwise).
  void release() { m_db.reset(); }

 private:
  std::unique_ptr<ZcDbDatabase> m_db;
  std::wstring m_error;
};

// The path a drawing file is really read from: ".dwg" names map to ".dxf" when only the latter exists.
std::wstring zcdbDrawingFilePath(const wchar_t* path);
// The preview bitmap (a BMP without its file header) of a drawing file, read without reading the drawing.
// eFileNotFound, or eNoThumbnailBitmap when the file holds none (or cannot be read).
Zcad::ErrorStatus zcdbGetPreviewBitmapFromDwg(const wchar_t* path, std::vector<uint8_t>& bitmap);
