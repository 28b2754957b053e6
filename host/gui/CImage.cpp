// CImage.cpp: images over bitmaps.
#include "host/gui/CImage.h"

#include <cstdlib>

// Holds a 32-bit bitmap and a drawing context that GetDC makes on demand and keeps until ReleaseDC
// or Destroy. Create drops the old image first, so a failed Create leaves it null.
BOOL CImage::Create(int width, int height, int bitsPerPixel, DWORD) {
  Destroy();
  auto bitmap = std::make_unique<CBitmap>();
  if (!bitmap->CreateBitmap(width, std::abs(height), 1, 32, nullptr)) return FALSE;
  bitmap_ = std::move(bitmap);
  bitsPerPixel_ = bitsPerPixel;
  return TRUE;
}

void CImage::Destroy() {
  // The context goes first because the bitmap is selected into it.
  dc_.reset();
  bitmap_.reset();
}

HDC CImage::GetDC() {
  if (!bitmap_) return nullptr;
  if (!dc_) {
    dc_ = std::make_unique<CDC>();
    dc_->SelectObject(bitmap_.get());
  }
  return dc_->GetSafeHdc();
}

void CImage::ReleaseDC() { dc_.reset(); }

BOOL CImage::Draw(HDC target, int x, int y, int width, int height) const {
  CDC* dc = CDC::FromHandle(target);
  if (!dc || !bitmap_) return FALSE;
  dc->DrawBitmap(*bitmap_, CRect(x, y, x + width, y + height));
  return TRUE;
}

HRESULT CImage::Load(LPCTSTR) { return E_FAIL; }
