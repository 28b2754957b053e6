// ZcDbSideDatabase.cpp: drawing files read into databases of their own, and their preview bitmaps.
#include "host/db/ZcDbSideDatabase.h"

#include <cwctype>
#include <filesystem>

#include "host/db/dxf/ZcDbDxfText.h"
#include "host/db/dxf/ZcDbDxfThumbnail.h"

namespace {

// Asked by the file's name in UTF-8, as the drawing reader opens it: a wide path that the locale cannot
// convert (any letter beyond ASCII in the C locale, a lone surrogate) names no file rather than throwing.
bool FileExists(const std::wstring& path) {
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::path(zcdbDxfEncodeUtf8(path)), ec);
}

}  // namespace

std::wstring zcdbDrawingFilePath(const wchar_t* path) {
  std::wstring p = path ? path : L"";
  for (wchar_t& c : p)
    if (c == L'\\') c = L'/';
  if (FileExists(p)) return p;
  if (p.size() > 4) {
    std::wstring ext = p.substr(p.size() - 4);
    for (wchar_t& c : ext) c = static_cast<wchar_t>(std::towlower(c));
    if (ext == L".dwg") {
      std::wstring dxf = p.substr(0, p.size() - 4) + L".dxf";
      if (FileExists(dxf)) return dxf;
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
  if (!FileExists(p)) return Zcad::eFileNotFound;
  // Only the thumbnail section is read, not the drawing.
  std::vector<uint8_t> bmp;
  if (!zcdbDxfReadThumbnail(p, bmp)) return Zcad::eNoThumbnailBitmap;
  bitmap = zcdbDibFromBmp(bmp);
  return bitmap.empty() ? Zcad::eNoThumbnailBitmap : Zcad::eOk;
}
