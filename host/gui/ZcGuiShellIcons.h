// ZcGuiShellIcons.h: the shell's icons as the drawing browser asks for them — the icon of a file or
// folder, and icons kept in library files (this host has no icon libraries, so those are not found).
#pragma once

#include "host/win/WinTypes.h"

constexpr UINT SHGFI_LARGEICON = 0x0;
constexpr UINT SHGFI_SMALLICON = 0x1;
constexpr UINT SHGFI_USEFILEATTRIBUTES = 0x10;
constexpr UINT SHGFI_ICON = 0x100;
constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;
constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;

struct SHFILEINFO {
  HICON hIcon = nullptr;
  int iIcon = 0;
  DWORD dwAttributes = 0;
  WCHAR szDisplayName[MAX_PATH] = {};
  WCHAR szTypeName[80] = {};
};

// With SHGFI_ICON, info->hIcon receives a new icon (the caller destroys it): the folder icon for
// folders, the application icon for files. Answers non-zero on success.
DWORD_PTR SHGetFileInfo(LPCTSTR path, DWORD attributes, SHFILEINFO* info, UINT size, UINT flags);
// An icon from a library file by index; null when it cannot be loaded (always, on this host).
HICON ExtractIcon(HINSTANCE instance, LPCTSTR file, UINT index);
