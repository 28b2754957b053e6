// ZcGuiMessageBox.cpp: the message box as a printed block and one answered line.
#include "host/gui/ZcGuiMessageBox.h"

#include <string>
#include <vector>

#include "host/gui/ZcGuiPrompt.h"
#include "host/ed/ZcEdInputRequest.h"
#include "host/win/CString.h"

namespace {

// Shows a message box as console text and turns the typed answer into a button code. The
// MessageBox and AfxMessageBox forms all end in ZcGuiMessageBox, which takes the button list from
// the type bits, prints the block and asks until an answer fits. The title here captions the
// AfxMessageBox forms; the pointer ZcGuiAppTitle gives out points into it and holds only until the
// title is next set.
std::wstring g_appTitle = L"krojacad";

struct Button {
  const wchar_t* word;
  int code;
};

std::vector<Button> ButtonsOf(UINT type) {
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {{L"ok", IDOK}, {L"cancel", IDCANCEL}};
    case MB_ABORTRETRYIGNORE: return {{L"abort", IDABORT}, {L"retry", IDRETRY}, {L"ignore", IDIGNORE}};
    case MB_YESNOCANCEL: return {{L"yes", IDYES}, {L"no", IDNO}, {L"cancel", IDCANCEL}};
    case MB_YESNO: return {{L"yes", IDYES}, {L"no", IDNO}};
    case MB_RETRYCANCEL: return {{L"retry", IDRETRY}, {L"cancel", IDCANCEL}};
    default: return {{L"ok", IDOK}};
  }
}

const wchar_t* IconName(UINT type) {
  switch (type & MB_ICONMASK) {
    case MB_ICONHAND: return L"error";
    case MB_ICONQUESTION: return L"question";
    case MB_ICONEXCLAMATION: return L"warning";
    case MB_ICONASTERISK: return L"information";
    default: return nullptr;
  }
}

// The button Escape (and the end of input) stands for.
int EscapeCode(const std::vector<Button>& buttons) {
  // The outer loop runs over the codes, so their order decides and not the button order: yes/no
  // has no cancel and gives IDNO, while a lone ok falls through to the first button.
  for (int preferred : {IDCANCEL, IDNO, IDABORT})
    for (const Button& b : buttons)
      if (b.code == preferred) return preferred;
  return buttons.front().code;
}

// The default button is a zero-based index in bits 8 to 11: MB_YESNO | MB_DEFBUTTON2 is 0x104,
// index 1, so IDNO. An index past the last button falls back to the first.
int DefaultCode(const std::vector<Button>& buttons, UINT type) {
  const size_t index = (type & MB_DEFMASK) >> 8;
  return index < buttons.size() ? buttons[index].code : buttons.front().code;
}

}  // namespace

int ZcGuiMessageBox(LPCTSTR text, LPCTSTR caption, UINT type) {
  const std::vector<Button> buttons = ButtonsOf(type);
  std::wstring block = L"\n[" + std::wstring(caption ? caption : L"") + L"]";
  if (const wchar_t* icon = IconName(type)) block += L" (" + std::wstring(icon) + L")";
  block += L"\n" + std::wstring(text ? text : L"") + L"\n";
  ZcGuiPrint(block);
  std::wstring prompt = L"Answer (";
  for (size_t i = 0; i < buttons.size(); ++i) prompt += (i ? L", " : L"") + std::wstring(buttons[i].word);
  prompt += L"): ";
  std::vector<std::wstring> answers;
  for (const Button& b : buttons) answers.emplace_back(b.word);
  // Typed, also over a dialog; a page shows the box with a button for each answer.
  ZcEdInputRequestScope asking(caption ? caption : L"", text ? text : L"", answers);
  // The break for kLine leaves only the switch; the loop ends by returning. Having no input must
  // return as well, or the question would repeat forever.
  for (;;) {
    std::wstring line;
    switch (ZcGuiReadAnswer(prompt, line)) {
      case ZcGuiAnswer::kNoInput:
      case ZcGuiAnswer::kEscape: return EscapeCode(buttons);
      case ZcGuiAnswer::kLine: break;
    }
    if (line.empty()) return DefaultCode(buttons, type);
    const std::wstring word = ZcGuiLower(line);
    // Only the full word matches, in either case: YES is accepted for yes, but y prints the notice
    // and asks again.
    for (const Button& b : buttons)
      if (word == b.word) return b.code;
    ZcGuiPrint(L"Not a button of this box: " + line + L"\n");
  }
}

int MessageBox(HWND, LPCTSTR text, LPCTSTR caption, UINT type) { return ZcGuiMessageBox(text, caption, type); }

int AfxMessageBox(LPCTSTR text, UINT type, UINT) { return ZcGuiMessageBox(text, g_appTitle.c_str(), type); }

int AfxMessageBox(UINT textId, UINT type, UINT) {
  CString text;
  text.LoadString(textId);
  // The string pointer selects the text overload, which adds the title; the local CString stays
  // alive until the box is answered.
  return AfxMessageBox(text.GetString(), type);
}

void ZcGuiSetAppTitle(LPCTSTR title) { g_appTitle = title ? title : L""; }
LPCTSTR ZcGuiAppTitle() { return g_appTitle.c_str(); }
