// ZcEdMenu.h: menu groups loaded from menu files, with their toolbars and which of them are shown.
// A menu file names its group in "***MENUGROUP=NAME" and its toolbars as "**NAME" under "***TOOLBARS".
#pragma once

#include <string>
#include <vector>

#include "host/rx/ZcadErrorStatus.h"

struct ZcEdMenuGroup {
  std::wstring name;
  std::wstring file;
  std::vector<std::wstring> toolbars;  // in file order
  std::vector<std::wstring> shown;     // toolbars shown, in the order they were shown
};

// 1 when a group of that name (ignoring case) is loaded, else 0.
int zcedIsMenuGroupLoaded(const wchar_t* groupName);
// Reads a menu file (Windows-style paths are mapped) and loads its group. eFileNotFound, eInvalidInput
// for a file without a group, eDuplicateKey when the group is loaded already (unload it first).
Zcad::ErrorStatus zcedLoadMenuFile(const wchar_t* path, std::wstring* groupName = nullptr);
Zcad::ErrorStatus zcedUnloadMenuGroup(const wchar_t* groupName);  // eKeyNotFound when not loaded
// Shows or hides a toolbar of a loaded group (ignoring case; "ALL" means every toolbar). eKeyNotFound
// when no loaded group has it.
Zcad::ErrorStatus zcedShowToolbar(const wchar_t* toolbarName, bool show);
const std::vector<ZcEdMenuGroup>& zcedMenuGroups();
void zcedUnloadAllMenuGroups();
