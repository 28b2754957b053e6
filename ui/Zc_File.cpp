// Zc_File.cpp: reading a drawing's preview and fitting it into a thumbnail.
#include "ui/Zc_File.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "host/db/ZcDbSideDatabase.h"

namespace {

// Extracts a drawing's embedded preview and fits pictures into square thumbnails. DrawInto does
// the scaling for both, and releases the image's device context before it returns.
void DrawInto(CImage& image, const CBitmap& picture, const CRect& target) {
  CDC* dc = CDC::FromHandle(image.GetDC());
  dc->DrawBitmap(picture, target);
  image.ReleaseDC();
}

}  // namespace

bool Zc_File::PreviewImage(CImage& out) const {
  std::vector<std::uint8_t> dib;
  if (zcdbGetPreviewBitmapFromDwg(Path(), dib) != Zcad::eOk) return false;
  CBitmap preview;
  if (!preview.CreateFromDib(dib.data(), dib.size())) return false;
  if (!out.Create(preview.Width(), preview.Height(), 24)) return false;
  DrawInto(out, preview, CRect(0, 0, preview.Width(), preview.Height()));
  return true;
}

bool Zc_File::Thumbnail(CImage& out, int edge) const {
  CImage picture;
  // An ordinary picture file loads directly; otherwise the preview is tried. Its result is not
  // needed, as the next line tests the picture itself.
  if (picture.Load(Path()) != S_OK || picture.IsNull()) PreviewImage(picture);
  if (picture.IsNull() || edge <= 0) return false;
  if (!out.Create(edge, edge, 24)) return false;
  CDC* dc = CDC::FromHandle(out.GetDC());
  dc->FillSolidRect(0, 0, edge, edge, RGB(255, 255, 255));
  out.ReleaseDC();
  // The smaller ratio keeps the whole picture inside: 200 x 50 with edge 100 gives scale 0.5, size
  // 100 x 25, left 0 and top 37. Smaller pictures are enlarged.
  const double scale = std::min(static_cast<double>(edge) / picture.GetWidth(),
                                static_cast<double>(edge) / picture.GetHeight());
  const int width = static_cast<int>(picture.GetWidth() * scale);
  const int height = static_cast<int>(picture.GetHeight() * scale);
  const int left = (edge - width) / 2, top = (edge - height) / 2;
  DrawInto(out, *picture.Bitmap(), CRect(left, top, left + width, top + height));
  return true;
}
