// ZcDbSideDatabase.cpp: drawing files read into databases of their own, and their preview bitmaps.
#include "host/db/ZcDbSideDatabase.h"

#include <cwctype>
#include <filesystem>

#include "host/db/dxf/ZcDbDxfThumbnail.h"

std::wstring zcdbDrawingFilePath(const wchar_t* path) {
  std::wstring p = path ? path : L"";
  for (wchar_t& c : p)
    if (c == L'\\') c = L'/';
  std::error_code ec;
  if (std::filesystem::exists(std::filesystem::path(p), ec)) return p;
  if (p.size() > 4) {
    std::wstring ext = p.substr(p.size() - 4);
    for (wchar_t& c : ext) c = static_cast<wchar_t>(std::towlower(c));
    if (ext == L".dwg") {
      std::wstring dxf = p.substr(0, p.size() - 4) + L".dxf";
      if (std::filesystem::exists(std::filesystem::path(dxf), ec)) return dxf;
    }
  }
  return p;
}

Zcad::ErrorStatus ZcDbSideDatabase::read(const wchar_t* path) {
  m_db.reset();
  m_error.clear();
  auto db = std::make_unique<ZcDbDatabase>(/*buildDefaultDrawing=*/false, /*noDocument=*/true);
  Zcad::ErrorStatus es = db->readDxfFile(zcdbDrawingFilePath(path).c_str());
  if (es != Zcad::eOk) {
    m_error = db->lastFileError();
    return es;
  }
  m_db = std::move(db);
  return Zcad::eOk;
}

Zcad::ErrorStatus zcdbGetPreviewBitmapFromDwg(const wchar_t* path, std::vector<uint8_t>& bitmap) {
  bitmap.clear();
  std::wstring p = zcdbDrawingFilePath(path);
  std::error_code ec;
  if (!std::filesystem::exists(std::filesystem::path(p), ec)) return Zcad::eFileNotFound;
  // Only the thumbnail section is read, not the drawing.
  std::vector<uint8_t> bmp;
  if (!zcdbDxfReadThumbnail(p, bmp)) return Zcad::eNoThumbnailBitmap;
  bitmap = zcdbDibFromBmp(bmp);
  return bitmap.empty() ? Zcad::eNoThumbnailBitmap : Zcad::eOk;
}
