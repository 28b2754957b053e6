// DrawingIcons.cpp: the shared image list and its key map.
#include "ui/DrawingIcons.h"

#include "host/gui/ZcGuiShellIcons.h"
#include "ui/Zc_File.h"

// Hands out image-list indexes for drawings from one instance built on first call. A path is
// looked up in the key map first, and only a miss reads the file and adds a picture.
DrawingIcons& DrawingIcons::Shared() {
  static DrawingIcons icons;
  return icons;
}

DrawingIcons::DrawingIcons() {
  list_.Create(kIconSize, kIconSize, ILC_COLOR24, 0, 1);
  const int question = AddIcon(LoadIcon(nullptr, IDI_QUESTION));
  byKey_[L""] = question;
  byKey_[L"."] = folder_ = AddIcon(ZcGuiFolderIcon());
  HICON shellIcon = ExtractIcon(nullptr, L"SHELL32.dll", 1);
  // Without the shell icon the question mark's index is reused, so drawings lacking a preview
  // still get a picture.
  byKey_[L"?"] = noPreview_ = shellIcon ? AddIcon(shellIcon) : question;
  if (shellIcon) DestroyIcon(shellIcon);
}

int DrawingIcons::AddIcon(HICON icon) { return icon ? list_.Add(icon) : -1; }

int DrawingIcons::AddThumbnail(const CImage& thumbnail) {
  // The mask is blank: the whole thumbnail is opaque.
  CBitmap mask;
  mask.CreateBitmap(thumbnail.GetWidth(), thumbnail.GetHeight(), 1, 32, nullptr);
  ICONINFO info;
  info.hbmColor = thumbnail;
  info.hbmMask = mask;
  HICON icon = CreateIconIndirect(&info);
  const int index = AddIcon(icon);
  if (icon) DestroyIcon(icon);
  return index;
}

int DrawingIcons::ForDrawing(const CString& path) {
  if (auto known = byKey_.find(path.str()); known != byKey_.end()) return known->second;
  CImage thumbnail;
  // A failure is not stored under the path, so the next request for this drawing tries the file
  // again; a success is kept.
  if (!Zc_File(path).Thumbnail(thumbnail, kIconSize)) return noPreview_;
  const int index = AddThumbnail(thumbnail);
  if (index < 0) return noPreview_;
  byKey_[path.str()] = index;
  return index;
}
