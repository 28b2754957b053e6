// Zc_File.h: a file by its path, and a drawing file's pictures — the preview stored inside the drawing,
// and a square thumbnail of it for the drawing browser.
#pragma once

#include "host/gui/CImage.h"
#include "host/win/CString.h"

class UIS_File {
 public:
  explicit UIS_File(const CString& path) : path_(path) {}
  virtual ~UIS_File() = default;
  const CString& Path() const { return path_; }

 private:
  CString path_;
};

class Zc_File : public UIS_File {
 public:
  using UIS_File::UIS_File;
  // The preview the drawing file carries, read without opening the drawing; false when it has none.
  bool PreviewImage(CImage& out) const;
  // An edge x edge white picture with the preview scaled into it whole and centred; false without one.
  bool Thumbnail(CImage& out, int edge) const;
};
