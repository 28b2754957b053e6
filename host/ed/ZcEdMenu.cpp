// ZcEdMenu.cpp: menu-file reading (the group line and the toolbar section) and the loaded groups.
#include "host/ed/ZcEdMenu.h"

#include <algorithm>
#include <cwctype>

#include "host/ed/ZcEdInputParse.h"
#include "host/win/WinText.h"

namespace {

// Keeps the loaded menu groups in one static list, in load order, and finds them by name
// regardless of case. Loading parses the file into a local group and adds it only once it has a
// name that is not yet taken, so a failed load leaves the list as it was. Showing a toolbar copies
// its name from a group's toolbars to its shown list, and hiding removes it there. zcedMenuGroups
// hands out the live list, so loading or unloading can invalidate references into it.
std::vector<ZcEdMenuGroup>& groups() {
  static std::vector<ZcEdMenuGroup> g;
  return g;
}

bool sameName(std::wstring_view a, std::wstring_view b) {
  // The sizes are compared first because std::equal reads as many characters of b as a has.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](wchar_t x, wchar_t y) {
           return std::towupper(x) == std::towupper(y);
         });
}

std::vector<ZcEdMenuGroup>::iterator findGroup(std::wstring_view name) {
  return std::find_if(groups().begin(), groups().end(), [&](const ZcEdMenuGroup& g) { return sameName(g.name, name); });
}

// Section lines start with "***", entries within a section with "**"; "//" starts a comment line.
bool parseMenu(const std::vector<std::wstring>& lines, ZcEdMenuGroup& group) {
  bool inToolbars = false;
  for (const std::wstring& raw : lines) {
    std::wstring_view line = zcedTrim(raw);
    if (line.starts_with(L"//")) continue;
    if (line.starts_with(L"***")) {
      std::wstring_view section = line.substr(3);
      // Set anew at every "***" line, so the next section ends the toolbar list.
      inToolbars = sameName(section, L"TOOLBARS");
      const std::wstring_view key = L"MENUGROUP=";
      // "***MENUGROUP=Tools" leaves a 15-character section, longer than the 10-character key, and
      // names the group "Tools"; an empty name after "=" is not taken.
      if (section.size() > key.size() && sameName(section.substr(0, key.size()), key))
        group.name = std::wstring(zcedTrim(section.substr(key.size())));
      continue;
    }
    if (inToolbars && line.starts_with(L"**")) group.toolbars.emplace_back(zcedTrim(line.substr(2)));
  }
  return !group.name.empty();
}

}  // namespace

int zcedIsMenuGroupLoaded(const wchar_t* groupName) {
  return groupName && findGroup(groupName) != groups().end() ? 1 : 0;
}

Zcad::ErrorStatus zcedLoadMenuFile(const wchar_t* path, std::wstring* groupName) {
  std::vector<std::wstring> lines;
  if (!path || !zcwinReadLines(path, lines)) return Zcad::eFileNotFound;
  ZcEdMenuGroup group;
  group.file = path;
  if (!parseMenu(lines, group)) return Zcad::eInvalidInput;
  if (findGroup(group.name) != groups().end()) return Zcad::eDuplicateKey;
  // The name must be copied out before the group is moved into the list.
  if (groupName) *groupName = group.name;
  groups().push_back(std::move(group));
  return Zcad::eOk;
}

Zcad::ErrorStatus zcedUnloadMenuGroup(const wchar_t* groupName) {
  auto it = groupName ? findGroup(groupName) : groups().end();
  if (it == groups().end()) return Zcad::eKeyNotFound;
  groups().erase(it);
  return Zcad::eOk;
}

Zcad::ErrorStatus zcedShowToolbar(const wchar_t* toolbarName, bool show) {
  if (!toolbarName) return Zcad::eKeyNotFound;
  bool all = sameName(toolbarName, L"ALL"), found = false;
  for (ZcEdMenuGroup& g : groups()) {
    for (const std::wstring& t : g.toolbars) {
      if (!all && !sameName(t, toolbarName)) continue;
      // A matching toolbar counts as found even when it is already in the wanted state; the search
      // goes on, so groups sharing a toolbar name all change.
      found = true;
      auto shown = std::find(g.shown.begin(), g.shown.end(), t);
      if (show && shown == g.shown.end()) g.shown.push_back(t);
      if (!show && shown != g.shown.end()) g.shown.erase(shown);
    }
  }
  return found ? Zcad::eOk : Zcad::eKeyNotFound;
}

const std::vector<ZcEdMenuGroup>& zcedMenuGroups() { return groups(); }

void zcedUnloadAllMenuGroups() { groups().clear(); }
