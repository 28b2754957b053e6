// ZcGuiShellIcons.cpp: file and folder icons from the host's stock icons.
#include "host/gui/ZcGuiShellIcons.h"

#include <cwchar>

#include "host/gui/CImageList.h"
#include "host/win/WinFiles.h"

namespace {
// Answers file information with copies of the host's stock icons. SHGetFileInfo decides between
// folder and file, fills in the names and, when asked, gets its icon here, where a new icon is
// built from the stock icon's pixels so that the caller can destroy it; without pixels the answer
// is null.
HICON CopyIcon(HICON icon) {
  const CBitmap* pixels = ZcGuiIconBitmap(icon);
  if (!pixels) return nullptr;
  ICONINFO info;
  info.hbmColor = *pixels;
  return CreateIconIndirect(&info);
}
}  // namespace

DWORD_PTR SHGetFileInfo(LPCTSTR path, DWORD attributes, SHFILEINFO* info, UINT, UINT flags) {
  if (!info || !path) return 0;
  // With SHGFI_USEFILEATTRIBUTES the caller's attributes decide and the path need not exist;
  // otherwise the disk is asked.
  const bool folder = (flags & SHGFI_USEFILEATTRIBUTES) ? (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0
                                                         : zcwinIsDirectory(path);
  if (!(flags & SHGFI_USEFILEATTRIBUTES) && !zcwinFileExists(path)) return 0;
  const wchar_t* name = std::wcsrchr(path, L'\\');
  const wchar_t* slash = std::wcsrchr(path, L'/');
  // The later separator wins, so C:\a/b.dwg gives b.dwg.
  if (!name || (slash && slash > name)) name = slash;
  std::wcsncpy(info->szDisplayName, name ? name + 1 : path, MAX_PATH - 1);
  std::wcsncpy(info->szTypeName, folder ? L"File folder" : L"File", 79);
  info->dwAttributes = folder ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
  if (flags & SHGFI_ICON) info->hIcon = CopyIcon(folder ? ZcGuiFolderIcon() : LoadIcon(nullptr, IDI_APPLICATION));
  return 1;
}

HICON ExtractIcon(HINSTANCE, LPCTSTR, UINT) { return nullptr; }
