// CImage.h: an image with its own pixels that can be drawn on through a device context and drawn onto
// another — the picture a thumbnail is made in. Reading picture files is not supported on this host.
#pragma once

#include <memory>

#include "host/gui/CDC.h"

constexpr HRESULT S_OK = 0;
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);

class CImage {
 public:
  CImage() = default;
  ~CImage() { Destroy(); }
  CImage(const CImage&) = delete;
  CImage& operator=(const CImage&) = delete;

  BOOL Create(int width, int height, int bitsPerPixel, DWORD flags = 0);
  void Destroy();
  bool IsNull() const { return !bitmap_; }
  int GetWidth() const { return bitmap_ ? bitmap_->Width() : 0; }
  int GetHeight() const { return bitmap_ ? bitmap_->Height() : 0; }
  int GetBPP() const { return bitsPerPixel_; }
  // A context drawing on the image; give it back with ReleaseDC.
  HDC GetDC();
  void ReleaseDC();
  BOOL Draw(HDC target, int x, int y, int width, int height) const;
  BOOL Draw(HDC target, const RECT& rect) const {
    return Draw(target, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
  }
  HRESULT Load(LPCTSTR path);  // E_FAIL: no picture reader on this host
  operator HBITMAP() const { return bitmap_ ? static_cast<HBITMAP>(*bitmap_) : nullptr; }
  const CBitmap* Bitmap() const { return bitmap_.get(); }

 private:
  std::unique_ptr<CBitmap> bitmap_;
  std::unique_ptr<CDC> dc_;
  int bitsPerPixel_ = 0;
};
