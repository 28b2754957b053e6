// DrawingIcons.h: the drawing browser's icons, shared by every browser while the module is loaded — the
// folder icon, the icon of a drawing without preview, and each drawing's thumbnail, made once per path.
#pragma once

#include <map>

#include "host/gui/CImage.h"
#include "host/gui/CImageList.h"
#include "host/win/CString.h"

class DrawingIcons {
 public:
  static constexpr int kIconSize = 64;
  static DrawingIcons& Shared();

  CImageList& List() { return list_; }
  int Folder() const { return folder_; }
  int NoPreview() const { return noPreview_; }
  // The thumbnail of the drawing (made on first use), or the no-preview icon when it has none.
  int ForDrawing(const CString& path);
  // Whether the drawing's icon is already made (tests: thumbnails are made once).
  bool Knows(const CString& path) const { return byKey_.count(path.str()) != 0; }

 private:
  DrawingIcons();
  int AddIcon(HICON icon);
  int AddThumbnail(const CImage& thumbnail);

  CImageList list_;
  std::map<std::wstring, int> byKey_;  // "." folder, "?" no preview, "" question mark, or a drawing's path
  int folder_ = -1;
  int noPreview_ = -1;
};
