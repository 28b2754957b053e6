// ZcWebMenu.cpp: menu files read item by item ("ID [label]macro" under "***POPn", "**NAME" toolbars with
// "_Toolbar(...)" and "_Button(...)" entries) for the page, and macros split into answer lines.
#include "host/web/ZcWebMenu.h"

#include <algorithm>
#include <cwctype>

#include "host/ed/ZcEdMenu.h"
#include "host/web/ZcWebJson.h"
#include "host/win/WinText.h"

namespace {

// Parses menu files into entries and writes them as one JSON message, and finds the macro behind
// an id and cuts it into answer lines. zcwebMenusMessage and zcwebMenuMacro both go through
// readMenuFile, which reads the group's file afresh on each call, so nothing parsed is kept
// between them. A menu entry holds its label as the file spells it; the submenu arrows and the &
// mark come off only when the JSON is written.
struct Entry {
  std::wstring id, label, macro;
};

std::wstring trim(std::wstring_view s) {
  size_t a = s.find_first_not_of(L" \t\r"), b = s.find_last_not_of(L" \t\r");
  // A blank text finds no first character, and substr would throw on npos, so it is answered
  // before the cut.
  return a == std::wstring_view::npos ? std::wstring() : std::wstring(s.substr(a, b - a + 1));
}

bool sameName(std::wstring_view a, std::wstring_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](wchar_t x, wchar_t y) {
           return std::towupper(x) == std::towupper(y);
         });
}

// "ID   [label]macro" or "   [label]macro"; false for a line that is no item.
bool parseEntry(std::wstring_view line, Entry& e) {
  // The closing bracket is looked for from the opening one on, so close - open - 1 cannot wrap
  // around and a "]" inside the id does not count.
  const size_t open = line.find(L'['), close = line.find(L']', open == std::wstring_view::npos ? 0 : open);
  if (open == std::wstring_view::npos || close == std::wstring_view::npos) return false;
  e.id = trim(line.substr(0, open));
  e.label = std::wstring(line.substr(open + 1, close - open - 1));
  e.macro = trim(line.substr(close + 1));
  return true;
}

// The first quoted argument of `_Button("Label", ...)` or `_Toolbar("Name", _Top, _Show, ...)`.
std::vector<std::wstring> arguments(const std::wstring& call) {
  // Gives all the arguments, not just the first: quotes are dropped and a comma inside them does
  // not split. `_Toolbar("Draw, edit", _Left, _Show)` gives "Draw, edit", "_Left" and "_Show".
  // Without a pair of parentheses the list is empty; with nothing between them it holds one empty
  // text.
  std::vector<std::wstring> out;
  const size_t open = call.find(L'('), close = call.rfind(L')');
  if (open == std::wstring::npos || close == std::wstring::npos || close < open) return out;
  std::wstring current;
  bool quoted = false;
  for (wchar_t c : call.substr(open + 1, close - open - 1)) {
    if (c == L'"')
      quoted = !quoted;
    else if (c == L',' && !quoted)
      out.push_back(trim(current)), current.clear();
    else
      current += c;
  }
  out.push_back(trim(current));
  return out;
}

std::wstring withoutAccelerator(std::wstring label) {
  label.erase(std::remove(label.begin(), label.end(), L'&'), label.end());
  return label;
}

void appendItem(std::string& out, const Entry& e) {
  out += "{\"id\":";
  zcwebAppendString(out, std::wstring_view(e.id));
  out += ",\"label\":";
  zcwebAppendString(out, std::wstring_view(withoutAccelerator(e.label)));
  out += "}";
}

// One "***POPn" section: its first entry is the title; "->" opens a submenu, "<-" closes it after the item.
void appendMenu(std::string& out, const std::vector<Entry>& entries) {
  out += "{\"title\":";
  zcwebAppendString(out, std::wstring_view(withoutAccelerator(entries.front().label)));
  out += ",\"items\":[";
  // A stack with one flag for each open "items" list, true until that list has its first item; it
  // decides the commas, and its size says how many lists are open.
  std::vector<bool> first{true};
  for (size_t i = 1; i < entries.size(); ++i) {
    Entry e = entries[i];
    if (!first.back()) out += ",";
    first.back() = false;
    if (e.label == L"--") {
      out += "{\"separator\":true}";
      continue;
    }
    if (e.label.starts_with(L"->")) {
      out += "{\"label\":";
      zcwebAppendString(out, std::wstring_view(withoutAccelerator(e.label.substr(2))));
      out += ",\"items\":[";
      first.push_back(true);
      continue;
    }
    // "<-" marks the last item of a submenu, so the item is written first and the lists are closed
    // after it. "->Arc", "<-3 points", "Line" puts "3 points" inside Arc and Line beside Arc;
    // "<-<-" closes two levels.
    int closes = 0;
    while (e.label.starts_with(L"<-")) e.label.erase(0, 2), ++closes;
    appendItem(out, e);
    // The menu's own list stays open even when there are more "<-" than "->"; the end of the
    // function closes it.
    for (; closes > 0 && first.size() > 1; --closes) {
      out += "]}";
      first.pop_back();
    }
  }
  // Submenus that the file never closed are closed here, which keeps the JSON balanced.
  for (; first.size() > 1; first.pop_back()) out += "]}";
  out += "]}";
}

struct Toolbar {
  std::wstring name, place = L"top";
  std::vector<Entry> buttons;
};

struct MenuFile {
  std::vector<std::vector<Entry>> menus;
  std::vector<Toolbar> toolbars;
};

MenuFile readMenuFile(const std::wstring& path) {
  MenuFile file;
  std::vector<std::wstring> lines;
  if (!zcwinReadLines(path.c_str(), lines)) return file;
  enum { kNone, kPop, kToolbars } section = kNone;
  for (const std::wstring& raw : lines) {
    const std::wstring line = trim(raw);
    if (line.empty() || line.starts_with(L"//")) continue;
    // Has to come before the "**" test, which a "***" line would pass too.
    if (line.starts_with(L"***")) {
      const std::wstring name = line.substr(3);
      // "POP" needs something after it, as in "POP1". Under any other section name the entries are
      // skipped until the next "***" line.
      section = name.size() > 3 && sameName(name.substr(0, 3), L"POP") ? kPop
                : sameName(name, L"TOOLBARS")                          ? kToolbars
                                                                       : kNone;
      if (section == kPop) file.menus.emplace_back();
      continue;
    }
    if (line.starts_with(L"**")) {
      if (section == kToolbars) file.toolbars.push_back(Toolbar{trim(line.substr(2)), L"top", {}});
      continue;
    }
    Entry e;
    if (!parseEntry(line, e)) continue;
    if (section == kPop && !file.menus.empty()) file.menus.back().push_back(e);
    if (section == kToolbars && !file.toolbars.empty()) {
      if (e.label.starts_with(L"_Toolbar")) {
        const auto args = arguments(e.label);
        if (args.size() > 1 && sameName(args[1], L"_Left")) file.toolbars.back().place = L"left";
      } else if (e.label.starts_with(L"_Button")) {
        const auto args = arguments(e.label);
        // A button call without parentheses is labelled with its id.
        e.label = args.empty() ? e.id : args[0];
        file.toolbars.back().buttons.push_back(e);
      }
    }
  }
  return file;
}

bool findMacro(const MenuFile& file, const std::wstring& id, std::wstring& macro) {
  // Menus are searched before toolbars and the first match wins, with upper and lower case kept
  // apart. Menu entries without an id, such as separators may be, are passed over.
  for (const auto& menu : file.menus)
    for (const Entry& e : menu)
      if (!e.id.empty() && e.id == id) return macro = e.macro, true;
  for (const auto& toolbar : file.toolbars)
    for (const Entry& e : toolbar.buttons)
      if (e.id == id) return macro = e.macro, true;
  return false;
}

}  // namespace

std::string zcwebMenusMessage() {
  std::string out = "{\"type\":\"menus\",\"groups\":[";
  bool firstGroup = true;
  for (const ZcEdMenuGroup& group : zcedMenuGroups()) {
    // A file that cannot be read leaves the group in the message with empty menus and toolbars.
    const MenuFile file = readMenuFile(group.file);
    out += firstGroup ? "{\"name\":" : ",{\"name\":";
    firstGroup = false;
    zcwebAppendString(out, std::wstring_view(group.name));
    out += ",\"menus\":[";
    bool first = true;
    for (const auto& menu : file.menus) {
      // appendMenu takes its title from the first entry, so a section without entries must not
      // reach it.
      if (menu.empty()) continue;
      if (!first) out += ",";
      first = false;
      appendMenu(out, menu);
    }
    out += "],\"toolbars\":[";
    first = true;
    for (const Toolbar& t : file.toolbars) {
      if (!first) out += ",";
      first = false;
      out += "{\"name\":";
      zcwebAppendString(out, std::wstring_view(t.name));
      out += ",\"place\":";
      zcwebAppendString(out, std::wstring_view(t.place));
      const bool shown = std::any_of(group.shown.begin(), group.shown.end(),
                                     [&](const std::wstring& s) { return sameName(s, t.name); });
      out += shown ? ",\"shown\":true" : ",\"shown\":false";
      out += ",\"buttons\":[";
      for (size_t i = 0; i < t.buttons.size(); ++i) {
        if (i) out += ",";
        appendItem(out, t.buttons[i]);
      }
      out += "]}";
    }
    out += "]}";
  }
  out += "]}";
  return out;
}

bool zcwebMenuMacro(const std::wstring& id, std::vector<std::wstring>& lines) {
  std::wstring macro;
  bool found = false;
  for (const ZcEdMenuGroup& group : zcedMenuGroups()) {
    if (findMacro(readMenuFile(group.file), id, macro)) {
      found = true;
      break;
    }
  }
  if (!found) return false;
  // The caller's lines are cleared only once the macro is found; on false they stay as they were.
  lines.clear();
  // Only the cancels at the very start become lines of their own; a "^C" further on stays inside
  // its text.
  while (macro.starts_with(L"^C")) {
    lines.push_back(L"^C");
    macro.erase(0, 2);
  }
  size_t from = 0;
  while (from <= macro.size()) {
    const size_t semicolon = macro.find(L';', from);
    const std::wstring part =
        macro.substr(from, semicolon == std::wstring::npos ? std::wstring::npos : semicolon - from);
    // An empty part counts only when a semicolon ends it. "a;;b" gives "a", "" and "b", while "a;"
    // gives just "a", since nothing follows the last semicolon.
    if (!part.empty() || semicolon != std::wstring::npos) lines.push_back(part);
    if (semicolon == std::wstring::npos) break;
    from = semicolon + 1;
  }
  return true;
}

// Built from the group names, file paths and shown toolbars alone; the menu files are not read, so
// an edit inside one leaves the signature the same.
std::wstring zcwebMenuSignature() {
  std::wstring signature;
  for (const ZcEdMenuGroup& group : zcedMenuGroups()) {
    signature += group.name + L"|" + group.file + L"|";
    for (const std::wstring& shown : group.shown) signature += shown + L",";
    signature += L";";
  }
  return signature;
}
