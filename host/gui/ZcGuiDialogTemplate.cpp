// ZcGuiDialogTemplate.cpp: the template text reader and its lookup along the resource chain.
#include "host/gui/ZcGuiDialogTemplate.h"

#include <cwctype>
#include <map>
#include <sstream>

#include "host/gui/AfxModuleState.h"
#include "host/gui/CListCtrl.h"
#include "host/win/CString.h"

namespace {

// Turns the line-based dialog text into a ZcGuiDialogTemplate, stopping at the first bad line.
// ZcGuiLoadDialogTemplate finds the text along the resource chain and hands it to
// ZcGuiParseDialogTemplate, which feeds ParseLine one line at a time; a CONTROL line goes on to
// ParseControl. Within a line they share one LineReader whose position only moves forward, so
// fields are read in their written order. ParseLine and ParseControl answer an empty string for
// success and the reason otherwise. A control's style starts from the bits KindInfo holds for its
// kind and is then changed by the style words.
struct KindInfo {
  DWORD style;
};

// Built on the first call and not changed afterwards, so the iterator ParseControl holds stays
// valid. Kinds may share bits: edit and browse are equal here, and the kind name kept in the
// control tells them apart.
const std::map<std::wstring, KindInfo>& Kinds() {
  static const std::map<std::wstring, KindInfo> kinds = {
      {L"static", {SS_LEFT}},
      {L"button", {BS_PUSHBUTTON | WS_TABSTOP}},
      {L"check", {BS_AUTOCHECKBOX | WS_TABSTOP}},
      {L"radio", {BS_AUTORADIOBUTTON | WS_TABSTOP}},
      {L"group", {BS_GROUPBOX}},
      {L"ownerdraw", {BS_OWNERDRAW | WS_TABSTOP}},
      {L"edit", {ES_AUTOHSCROLL | WS_TABSTOP | WS_BORDER}},
      {L"combo", {CBS_DROPDOWN | WS_TABSTOP | WS_VSCROLL}},
      {L"list", {LVS_REPORT | WS_TABSTOP | WS_BORDER}},
      {L"propgrid", {WS_TABSTOP | WS_BORDER}},
      {L"browse", {ES_AUTOHSCROLL | WS_TABSTOP | WS_BORDER}},
  };
  return kinds;
}

// A style word: bits to clear, bits to set.
struct StyleWord {
  DWORD clear;
  DWORD set;
};

// A type mask in the clear column makes a word replace one value of a field, while a clear of 0
// only adds a flag. The low bits depend on the control class (0x4 is both ES_MULTILINE and
// LVS_SINGLESEL), so a word fits only the controls it is meant for.
const std::map<std::wstring, StyleWord>& StyleWords() {
  static const std::map<std::wstring, StyleWord> words = {
      {L"hidden", {WS_VISIBLE, 0}},
      {L"disabled", {0, WS_DISABLED}},
      {L"notab", {WS_TABSTOP, 0}},
      {L"group", {0, WS_GROUP}},
      {L"border", {0, WS_BORDER}},
      {L"vscroll", {0, WS_VSCROLL}},
      {L"hscroll", {0, WS_HSCROLL}},
      {L"default", {BS_TYPEMASK, BS_DEFPUSHBUTTON}},
      {L"manual", {BS_TYPEMASK, BS_CHECKBOX}},
      {L"multiline", {0, ES_MULTILINE}},
      {L"readonly", {0, ES_READONLY}},
      {L"number", {0, ES_NUMBER}},
      {L"password", {0, ES_PASSWORD}},
      {L"wantreturn", {0, ES_WANTRETURN}},
      {L"dropdown", {CBS_TYPEMASK, CBS_DROPDOWN}},
      {L"dropdownlist", {CBS_TYPEMASK, CBS_DROPDOWNLIST}},
      {L"simple", {CBS_TYPEMASK, CBS_SIMPLE}},
      {L"sort", {0, CBS_SORT}},
      {L"report", {LVS_TYPEMASK, LVS_REPORT}},
      {L"icon", {LVS_TYPEMASK, LVS_ICON}},
      {L"smallicon", {LVS_TYPEMASK, LVS_SMALLICON}},
      {L"listview", {LVS_TYPEMASK, LVS_LIST}},
      {L"singlesel", {0, LVS_SINGLESEL}},
      {L"showselalways", {0, LVS_SHOWSELALWAYS}},
      {L"noheader", {0, LVS_NOCOLUMNHEADER}},
      {L"center", {0x3, SS_CENTER}},
      {L"right", {0x3, SS_RIGHT}},
  };
  return words;
}

// Reads words and quoted strings off one line.
class LineReader {
 public:
  explicit LineReader(const std::wstring& line) : line_(line) {}
  // Fails, having skipped only spaces, when a quote or the end of the line comes next;
  // ParseControl relies on this to treat the style list as optional.
  bool Word(std::wstring& word) {
    Skip();
    if (pos_ >= line_.size() || line_[pos_] == L'"') return false;
    const size_t start = pos_;
    while (pos_ < line_.size() && !std::iswspace(static_cast<wint_t>(line_[pos_]))) ++pos_;
    word = line_.substr(start, pos_ - start);
    return true;
  }
  // The whole word must be a decimal number: for 12px wcstol stops at the p, end is not at the
  // terminator and the word is refused.
  bool Number(int& value) {
    std::wstring word;
    if (!Word(word)) return false;
    wchar_t* end = nullptr;
    value = static_cast<int>(std::wcstol(word.c_str(), &end, 10));
    return end && *end == L'\0';
  }
  // Succeeds only at the closing quote; a line that ends first is a failure, even though text
  // already holds what was read.
  bool Quoted(std::wstring& text) {
    Skip();
    if (pos_ >= line_.size() || line_[pos_] != L'"') return false;
    text.clear();
    for (++pos_; pos_ < line_.size(); ++pos_) {
      const wchar_t ch = line_[pos_];
      if (ch == L'"') {
        ++pos_;
        return true;
      }
      // The character after the backslash is consumed here, so an escaped quote does not reach the
      // closing test above. Apart from n and t it stands for itself.
      if (ch == L'\\' && pos_ + 1 < line_.size()) {
        const wchar_t next = line_[++pos_];
        text += next == L'n' ? L'\n' : next == L't' ? L'\t' : next;
      } else {
        text += ch;
      }
    }
    return false;
  }
  bool AtEnd() {
    Skip();
    return pos_ >= line_.size();
  }

 private:
  void Skip() {
    while (pos_ < line_.size() && std::iswspace(static_cast<wint_t>(line_[pos_]))) ++pos_;
  }
  // Held by reference, so the line must outlive the reader.
  const std::wstring& line_;
  size_t pos_ = 0;
};

bool ReadRect(LineReader& reader, CRect& rect) {
  int x = 0, y = 0, w = 0, h = 0;
  if (!reader.Number(x) || !reader.Number(y) || !reader.Number(w) || !reader.Number(h) || w < 0 || h < 0)
    return false;
  // The text gives a size but CRect holds edges: 7 7 400 200 becomes left 7, top 7, right 407,
  // bottom 207.
  rect = CRect(x, y, x + w, y + h);
  return true;
}

bool ApplyStyleWords(const std::wstring& list, DWORD& style, DWORD& exStyle, std::wstring& bad) {
  std::wstringstream words(list);
  std::wstring word;
  while (std::getline(words, word, L',')) {
    if (word.empty()) continue;
    // These two belong to the extended style word. LVS_EX_GRIDLINES has the same value as
    // LVS_REPORT, 0x1, so it cannot go through the table into style.
    if (word == L"fullrow" || word == L"gridlines") {
      exStyle |= word == L"fullrow" ? LVS_EX_FULLROWSELECT : LVS_EX_GRIDLINES;
      continue;
    }
    auto it = StyleWords().find(word);
    if (it == StyleWords().end()) {
      bad = word;
      return false;
    }
    // Words apply from left to right, so a later one wins within a field. A check with
    // hidden,manual goes from 0x50010003 to 0x40010003 and then to 0x40010002.
    style = (style & ~it->second.clear) | it->second.set;
  }
  return true;
}

std::wstring ParseControl(LineReader& reader, ZcGuiDialogTemplate& dialog) {
  ZcGuiControlTemplate control;
  if (!reader.Word(control.kind)) return L"control kind expected";
  auto kind = Kinds().find(control.kind);
  if (kind == Kinds().end()) return L"unknown control kind \"" + control.kind + L"\"";
  if (!reader.Number(control.id)) return L"control id expected";
  if (!ReadRect(reader, control.rect)) return L"control position and size expected";
  if (!reader.Quoted(control.caption)) return L"quoted caption expected";
  control.style = WS_CHILD | WS_VISIBLE | kind->second.style;
  std::wstring words, bad;
  if (reader.Word(words) && !ApplyStyleWords(words, control.style, control.exStyle, bad)) return L"unknown style \"" + bad + L"\"";
  if (!reader.AtEnd()) return L"unexpected text after the control";
  // Added only once the whole line has been accepted, so controls keep the order of the text and
  // none is half filled.
  dialog.controls.push_back(control);
  return {};
}

std::wstring ParseLine(const std::wstring& line, ZcGuiDialogTemplate& dialog, bool& sawDialog) {
  LineReader reader(line);
  std::wstring keyword;
  // Tested before the DIALOG check below, so blank and comment lines may also come first.
  if (!reader.Word(keyword) || keyword.starts_with(L"#")) return {};
  if (keyword == L"DIALOG") {
    if (sawDialog) return L"second DIALOG line";
    sawDialog = true;
    if (!reader.Number(dialog.id)) return L"dialog id expected";
    if (!ReadRect(reader, dialog.rect)) return L"dialog position and size expected";
    if (!reader.Quoted(dialog.caption)) return L"quoted caption expected";
    // Assigned outright, which is why STYLE words, which edit these bits, are accepted only after
    // the DIALOG line.
    dialog.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE;
    return reader.AtEnd() ? L"" : L"unexpected text after the dialog";
  }
  if (!sawDialog) return L"DIALOG line expected first";
  if (keyword == L"FONT") {
    if (!reader.Number(dialog.fontPoints) || !reader.Quoted(dialog.fontFace)) return L"FONT size \"face\" expected";
    return {};
  }
  if (keyword == L"STYLE") {
    std::wstring word;
    while (reader.Word(word)) {
      if (word == L"resize") dialog.style |= WS_THICKFRAME;
      else if (word == L"nosysmenu") dialog.style &= ~WS_SYSMENU;
      else return L"unknown dialog style \"" + word + L"\"";
    }
    return {};
  }
  if (keyword == L"CONTROL") return ParseControl(reader, dialog);
  return L"unknown keyword \"" + keyword + L"\"";
}

}  // namespace

std::optional<ZcGuiDialogTemplate> ZcGuiParseDialogTemplate(const std::wstring& text, std::wstring& error) {
  ZcGuiDialogTemplate dialog;
  bool sawDialog = false;
  std::wstringstream lines(text);
  std::wstring line;
  // Blank and comment lines are counted too, so the number in the error matches the one an editor
  // shows.
  for (int number = 1; std::getline(lines, line); ++number) {
    if (!line.empty() && line.back() == L'\r') line.pop_back();
    const std::wstring problem = ParseLine(line, dialog, sawDialog);
    if (!problem.empty()) {
      error = L"line " + std::to_wstring(number) + L": " + problem;
      return std::nullopt;
    }
  }
  if (!sawDialog) {
    error = L"no DIALOG line";
    return std::nullopt;
  }
  return dialog;
}

std::optional<ZcGuiDialogTemplate> ZcGuiLoadDialogTemplate(UINT id, std::wstring& error) {
  const std::wstring name = std::to_wstring(id);
  for (HINSTANCE module : AfxResourceChain()) {
    const unsigned char* data = nullptr;
    size_t size = 0;
    // The first module that has the id decides: if its text fails to parse, the search ends with
    // that error and later modules are not tried.
    if (!zcwinFindResource(module, L"dialogs", name.c_str(), &data, &size)) continue;
    const std::wstring text = zcwinFromUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
    auto parsed = ZcGuiParseDialogTemplate(text, error);
    if (!parsed) error = L"dialog template " + name + L", " + error;
    return parsed;
  }
  error = L"dialog template " + name + L" not found";
  return std::nullopt;
}
