// CImageList.h: a list of equally sized images (icons, thumbnails) that list controls draw from, and the
// icons it takes: colour bitmap plus mask, made by CreateIconIndirect or given by the host's stock icons.
#pragma once

#include <vector>

#include "host/gui/CDC.h"

constexpr UINT ILC_MASK = 0x0001;
constexpr UINT ILC_COLOR = 0x0000;
constexpr UINT ILC_COLOR24 = 0x0018;
constexpr UINT ILC_COLOR32 = 0x0020;
constexpr UINT ILD_NORMAL = 0x0000;
constexpr UINT ILD_TRANSPARENT = 0x0001;

struct ICONINFO {
  BOOL fIcon = TRUE;
  DWORD xHotspot = 0;
  DWORD yHotspot = 0;
  HBITMAP hbmMask = nullptr;
  HBITMAP hbmColor = nullptr;
};

// Icons own a copy of their pixels; handles stay valid until DestroyIcon.
HICON CreateIconIndirect(const ICONINFO* info);
BOOL DestroyIcon(HICON icon);
// The pixels of an icon (null for an unknown handle).
const CBitmap* ZcGuiIconBitmap(HICON icon);

// Stock icons of the host, as LoadIcon(nullptr, IDI_...) answers them.
#define IDI_APPLICATION reinterpret_cast<LPCTSTR>(32512)
#define IDI_QUESTION reinterpret_cast<LPCTSTR>(32514)
#define IDI_WARNING reinterpret_cast<LPCTSTR>(32515)
HICON LoadIcon(HINSTANCE module, LPCTSTR name);
// The icon of a folder, as the shell shows folders.
HICON ZcGuiFolderIcon();

class CImageList {
 public:
  CImageList() = default;
  ~CImageList() = default;
  CImageList(const CImageList&) = delete;
  CImageList& operator=(const CImageList&) = delete;

  BOOL Create(int cx, int cy, UINT flags, int initial, int grow);
  BOOL DeleteImageList();
  HANDLE GetSafeHandle() const { return created_ ? const_cast<CImageList*>(this) : nullptr; }
  int GetImageCount() const { return static_cast<int>(images_.size()); }
  BOOL GetIconSize(int& cx, int& cy) const;
  CSize ImageSize() const { return {cx_, cy_}; }
  // Adds an image scaled to the list's size; answers its index, -1 on failure.
  int Add(CBitmap* image, CBitmap* mask);
  int Add(CBitmap* image, COLORREF maskColour);
  int Add(HICON icon);
  int Replace(int index, HICON icon);
  BOOL Remove(int index);
  const CBitmap* Image(int index) const;
  BOOL Draw(CDC* dc, int index, POINT at, UINT style);

 private:
  int AddPixels(const CBitmap& source);
  bool created_ = false;
  int cx_ = 0;
  int cy_ = 0;
  std::vector<CBitmap> images_;
};
