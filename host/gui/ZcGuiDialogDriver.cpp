// ZcGuiDialogDriver.cpp: the dialog as text and the dialog actions.
#include "host/gui/ZcGuiDialogDriver.h"

#include <cwctype>
#include <map>
#include <vector>

#include "host/gui/CButton.h"
#include "host/gui/CComboBox.h"
#include "host/gui/CDialog.h"
#include "host/gui/CEdit.h"
#include "host/gui/CListCtrl.h"
#include "host/gui/CMFCEditBrowseCtrl.h"
#include "host/gui/CMFCPropertyGridCtrl.h"
#include "host/gui/ZcGuiPicture.h"
#include "host/gui/ZcGuiPrompt.h"

namespace {

// Writes a dialog as indented text and carries out one-line actions on it. The verb picks an
// Action method, which reads its operands from the same Arguments cursor, so the order of reads is
// the order of words on the line. Many actions end in simulated clicks and key presses, so the
// controls' own handlers run. Such a handler may destroy a window, which is why m_hWnd is tested
// again between steps. A failed action returns false and leaves its reason in the error string.
std::wstring IdText(int id) { return id == IDC_STATIC || id == 0xFFFF ? L"-" : std::to_wstring(id); }

// Recurses depth first, four more blanks per level. List headers are left out together with
// anything below them.
void DescribeWindow(const CWnd& window, std::wstring& out, const std::wstring& indent) {
  for (CWnd* child : window.GetChildren()) {
    if (dynamic_cast<CHeaderCtrl*>(child)) continue;
    std::wstring state;
    child->DescribeState(state, indent + L"  ");
    // Flags go on the control's own line, before any table or tree its state spans.
    std::wstring flags;
    // Reads the child's own style bit, not IsWindowVisible, so a child of a hidden parent is not
    // itself marked hidden.
    if (!(child->GetStyle() & WS_VISIBLE)) flags += L" (hidden)";
    if (!child->IsWindowEnabled()) flags += L" (disabled)";
    if (CWnd::GetFocus() == child) flags += L" (focus)";
    const size_t lineEnd = state.find(L'\n');
    // A state of several lines gets the flags before its first line break; a state of one line
    // gets them at the end.
    state.insert(lineEnd == std::wstring::npos ? state.size() : lineEnd, flags);
    out += L"\n" + indent + IdText(child->GetDlgCtrlID()) + L" " + child->KindName() + state;
    DescribeWindow(*child, out, indent + L"    ");
  }
}

// Splits an action line: words or "quoted texts", the last argument being the rest of the line.
class Arguments {
 public:
  explicit Arguments(const std::wstring& line) : line_(line) {}
  // Quotes allow blanks inside a word, and "" counts as a word that is empty. An unclosed quote
  // takes the rest of the line and leaves pos_ one past the size, so the end tests must use < and
  // >= rather than equality.
  bool Next(std::wstring& word) {
    Skip();
    if (pos_ >= line_.size()) return false;
    word.clear();
    if (line_[pos_] == L'"') {
      for (++pos_; pos_ < line_.size() && line_[pos_] != L'"'; ++pos_) word += line_[pos_];
      ++pos_;
      return true;
    }
    while (pos_ < line_.size() && !std::iswspace(static_cast<wint_t>(line_[pos_]))) word += line_[pos_++];
    return true;
  }
  // The whole word must be a number: "12x" returns false although value has already become 12, so
  // callers must not use value after a failure.
  bool Number(int& value) {
    std::wstring word;
    if (!Next(word)) return false;
    wchar_t* end = nullptr;
    value = static_cast<int>(std::wcstol(word.c_str(), &end, 10));
    return !word.empty() && end && *end == L'\0';
  }
  // The rest of the line after one separating blank; a text wholly in quotes loses them.
  std::wstring Rest() {
    // Just one blank is dropped, so further leading blanks belong to the text: after "edit 5"
    // followed by two blanks and "ab", the result is " ab".
    if (pos_ < line_.size() && std::iswspace(static_cast<wint_t>(line_[pos_]))) ++pos_;
    // The bound is checked first because substr throws when pos_ lies past the end.
    std::wstring rest = pos_ < line_.size() ? line_.substr(pos_) : std::wstring();
    pos_ = line_.size();
    if (rest.size() >= 2 && rest.front() == L'"' && rest.back() == L'"') rest = rest.substr(1, rest.size() - 2);
    return rest;
  }
  bool AtEnd() {
    Skip();
    return pos_ >= line_.size();
  }

 private:
  void Skip() {
    while (pos_ < line_.size() && std::iswspace(static_cast<wint_t>(line_[pos_]))) ++pos_;
  }
  // A reference, not a copy: the string given to the constructor must outlive this object.
  const std::wstring& line_;
  size_t pos_ = 0;
};

struct Action {
  CDialog& dialog;
  Arguments& args;
  std::wstring& error;

  // Always returns false, so a caller can record the reason and leave in one statement;
  // pointer-returning callers add nullptr with the comma operator.
  bool Fail(const std::wstring& reason) {
    error = reason;
    return false;
  }

  // Null means the error text is already set. Callers that cast the result at once test control
  // again before reporting a wrong type, so that this first message is not overwritten.
  CWnd* Control(bool mustBeUsable = true) {
    int id = 0;
    if (!args.Number(id)) return Fail(L"A control id is expected."), nullptr;
    CWnd* control = dialog.FindDescendant(id);
    if (!control) return Fail(L"No control " + std::to_wstring(id) + L" in this dialog."), nullptr;
    if (mustBeUsable && (!control->IsWindowVisible() || !control->IsWindowEnabled()))
      return Fail(L"Control " + std::to_wstring(id) + L" is hidden or disabled."), nullptr;
    return control;
  }

  // The centre of a list cell, in the list's client coordinates.
  bool CellPoint(CListCtrl& list, int row, int column, CPoint& point) {
    // Outside report view the column plays no part in finding the cell, and the whole item's
    // bounds are used.
    CRect cell;
    if (!list.IsReportView()) {
      if (!list.GetItemRect(row, &cell, LVIR_BOUNDS)) return Fail(L"No row " + std::to_wstring(row) + L".");
    } else if (row < 0 || row >= list.GetItemCount() || !list.GetSubItemRect(row, column, LVIR_LABEL, cell)) {
      return Fail(L"No cell " + std::to_wstring(row) + L" " + std::to_wstring(column) + L".");
    }
    // A cell scrolled out of sight is scrolled in first, as the user would.
    CRect client;
    list.GetClientRect(&client);
    if (cell.left < 0 || cell.right > client.right) {
      // The scroll is relative: a left edge at -30 scrolls by -30, and a right edge at 250 in a
      // client 200 wide scrolls by 50. The rectangle is read again afterwards because the old one
      // no longer matches the screen.
      list.Scroll(CSize(cell.left < 0 ? cell.left : cell.right - client.right, 0));
      list.GetSubItemRect(row, column, LVIR_LABEL, cell);
    }
    // The header covers the top of the client area, so a row partly behind it counts as out of
    // sight even when its top is not negative.
    if (cell.top < list.HeaderHeight() || cell.bottom > client.bottom) {
      list.EnsureVisible(row, FALSE);
      if (list.IsReportView()) list.GetSubItemRect(row, column, LVIR_LABEL, cell);
      else list.GetItemRect(row, &cell, LVIR_BOUNDS);
    }
    point = cell.CenterPoint();
    return true;
  }

  // The window under a point of the list and the point in its own coordinates.
  static CWnd* WindowAt(CListCtrl& list, CPoint& point) {
    // Changes point in place when a child is hit, going through screen coordinates. Callers that
    // still need the list's own point must pass a copy.
    CWnd* hit = list.ChildWindowFromPoint(point);
    if (hit != &list) {
      list.ClientToScreen(&point);
      hit->ScreenToClient(&point);
    }
    return hit;
  }

  static CPoint Centre(CWnd& window) {
    CRect r;
    window.GetClientRect(&r);
    return r.CenterPoint();
  }

  // Each character is a full key press, so handlers run after every one. Typing stops as soon as
  // one of them destroys the target window.
  static void Type(CWnd& target, const std::wstring& text) {
    for (wchar_t ch : text) {
      unsigned vk = 0;
      wchar_t typed = 0;
      ZcGuiKeyFromName(std::wstring(1, ch), vk, typed);
      ZcGuiPressKey(&target, vk, typed);
      if (!target.m_hWnd) return;
    }
  }

  // Focuses an edit (or editable combo) the way a click does, selects all, types the text.
  static void Replace(CWnd& target, const std::wstring& text) {
    // The range 0 to -1 selects the whole text, so the first character typed replaces the old
    // content instead of adding to it.
    if (auto* combo = dynamic_cast<CComboBox*>(&target)) {
      combo->SetFocus();
      combo->SetEditSel(0, -1);
    } else {
      ZcGuiClick(&target, Centre(target));
      if (!target.m_hWnd) return;
      target.SendMessage(EM_SETSEL, 0, -1);
    }
    Type(target, text);
  }

  bool Click() {
    CWnd* control = Control();
    if (!control) return false;
    if (auto* list = dynamic_cast<CListCtrl*>(control); list && !args.AtEnd()) {
      // The tail is kept in a local string because it is parsed twice: first to look for "header"
      // as in "click 7 header 2", then from its start again as row and column, as in "click 7 3
      // 1".
      const std::wstring first = args.Rest();
      Arguments cellArgs(first);
      std::wstring word;
      cellArgs.Next(word);
      int row = 0, column = 0;
      if (ZcGuiLower(word) == L"header") {
        if (!cellArgs.Number(column) || column < 0 || column >= list->ColumnCount())
          return Fail(L"click ID header COL expected.");
        list->GetHeaderCtrl()->ClickItem(column);
        return true;
      }
      Arguments numbers(first);
      if (!numbers.Number(row) || !numbers.Number(column)) return Fail(L"click ID ROW COL expected.");
      CPoint point;
      if (!CellPoint(*list, row, column, point)) return false;
      CWnd* hit = WindowAt(*list, point);
      ZcGuiClick(hit, point);
      return true;
    }
    if (auto* grid = dynamic_cast<CMFCPropertyGridCtrl*>(control); grid && !args.AtEnd()) {
      const std::wstring name = args.Rest();
      // The operand of Fail is built from error before Fail assigns to it, so the grid's reason
      // ends up inside the longer message.
      return grid->UserClickButton(grid->FindByName(name), error) || Fail(L"Property \"" + name + L"\": " + error);
    }
    // When a browse mode is set, clicking this control means its button; in mode none it falls
    // through to a click at the centre.
    if (auto* browse = dynamic_cast<CMFCEditBrowseCtrl*>(control); browse && browse->GetMode() != CMFCEditBrowseCtrl::BrowseMode_None) {
      browse->ClickBrowseButton();
      return true;
    }
    ZcGuiClick(control, Centre(*control));
    return true;
  }

  bool DoubleClick() {
    CWnd* control = Control();
    if (!control) return false;
    if (auto* list = dynamic_cast<CListCtrl*>(control)) {
      int row = 0, column = 0;
      if (!args.Number(row)) return Fail(L"dblclick ID ROW COL expected.");
      // The column may be left out and is then 0, but a column that is present and not a number is
      // an error.
      if (!args.AtEnd() && !args.Number(column)) return Fail(L"dblclick ID ROW COL expected.");
      CPoint point;
      if (!CellPoint(*list, row, column, point)) return false;
      CWnd* hit = WindowAt(*list, point);
      ZcGuiClick(hit, point, /*doubleClick=*/true);
      return true;
    }
    if (auto* grid = dynamic_cast<CMFCPropertyGridCtrl*>(control)) {
      const std::wstring name = args.Rest();
      CMFCPropertyGridProperty* property = grid->FindByName(name);
      if (!property) return Fail(L"No property \"" + name + L"\".");
      // Only groups react, by opening or closing; on an ordinary property the action succeeds and
      // changes nothing.
      if (property->IsGroup()) property->Expand(!property->IsExpanded());
      return true;
    }
    ZcGuiClick(control, Centre(*control), /*doubleClick=*/true);
    return true;
  }

  bool Edit() {
    CWnd* control = Control();
    if (!control) return false;
    const bool editable = dynamic_cast<CEdit*>(control) ||
                          (dynamic_cast<CComboBox*>(control) && !static_cast<CComboBox*>(control)->IsDropDownList());
    if (!editable) return Fail(L"Control " + IdText(control->GetDlgCtrlID()) + L" takes no typed text.");
    // The low style bits mean different things for each control class, so ES_READONLY is honoured
    // only on an edit control.
    if (control->GetStyle() & ES_READONLY && dynamic_cast<CEdit*>(control)) return Fail(L"The edit box is read-only.");
    Replace(*control, args.Rest());
    return true;
  }

  // Works on whatever child window lies over the cell: a button is clicked, a drop-down list has
  // an item picked, and anything else is typed into. If there is none yet, one click on the list
  // gives its owner the chance to create it.
  bool Cell() {
    CWnd* control = Control();
    auto* list = dynamic_cast<CListCtrl*>(control);
    if (!list) return control ? Fail(L"cell needs a list control.") : false;
    int row = 0, column = 0;
    if (!args.Number(row) || !args.Number(column)) return Fail(L"cell ID ROW COL TEXT expected.");
    const std::wstring text = args.Rest();
    CPoint point;
    if (!CellPoint(*list, row, column, point)) return false;
    CPoint local = point;
    CWnd* hit = WindowAt(*list, local);
    if (hit == list) {
      // The owner may make the editor when the cell is clicked.
      ZcGuiClick(list, point);
      // The point is copied afresh and the hit test repeated, since the click may have put an
      // editor there or destroyed the list.
      local = point;
      hit = list->m_hWnd ? WindowAt(*list, local) : nullptr;
    }
    if (!hit || hit == list) return Fail(L"Cell " + std::to_wstring(row) + L" " + std::to_wstring(column) + L" has no editor.");
    if (auto* button = dynamic_cast<CButton*>(hit)) {
      const bool wanted = text == L"+" || text == L"1" || ZcGuiLower(text) == L"x" || ZcGuiLower(text) == L"on";
      // "+", "1", "x" and "on" ask for a checked box, any other text for an unchecked one. A box
      // already in the wanted state is left alone, because a click would flip it; a button that is
      // not a check box is clicked whatever the text.
      if ((button->GetCheck() == BST_CHECKED) != wanted || !button->IsCheckBox()) ZcGuiClick(button, local);
      return true;
    }
    if (auto* combo = dynamic_cast<CComboBox*>(hit); combo && combo->IsDropDownList()) return Pick(*combo, text);
    Replace(*hit, text);
    // Leaving the cell: the focus goes back to the list, as a click beside the editor would do.
    if (list->m_hWnd && hit->m_hWnd && CWnd::GetFocus() == hit) list->SetFocus();
    return true;
  }

  bool Key() {
    CWnd* control = Control();
    if (!control) return false;
    std::wstring name;
    unsigned vk = 0;
    wchar_t ch = 0;
    if (!args.Next(name) || !ZcGuiKeyFromName(name, vk, ch)) return Fail(L"Unknown key \"" + name + L"\".");
    // Moving the focus runs handlers that may destroy the control, so its handle is tested once
    // more before the key is sent.
    if (CWnd::GetFocus() != control) control->SetFocus();
    if (control->m_hWnd) ZcGuiPressKey(control, vk, ch);
    return true;
  }

  // Takes no wanted state: it is one click at the centre, whatever the button shows now.
  bool Check() {
    CWnd* control = Control();
    auto* button = dynamic_cast<CButton*>(control);
    if (!button) return control ? Fail(L"Control " + IdText(control->GetDlgCtrlID()) + L" is not a check box.") : false;
    ZcGuiClick(button, Centre(*button));
    return true;
  }

  // Item text wins over position. In a combo holding "10" and "2", the answer "2" finds the second
  // item by its text, while "0" matches no text and picks the first by index.
  bool Pick(CComboBox& combo, const std::wstring& item) {
    int index = combo.FindStringExact(-1, item.c_str());
    if (index == CB_ERR) {
      wchar_t* end = nullptr;
      const long number = std::wcstol(item.c_str(), &end, 10);
      if (!item.empty() && end && *end == L'\0' && number >= 0 && number < combo.GetCount()) index = static_cast<int>(number);
    }
    if (index == CB_ERR) return Fail(L"No item \"" + item + L"\" in the combo box.");
    if (CWnd::GetFocus() != &combo) combo.SetFocus();
    combo.PickItem(index);
    return true;
  }

  bool Select() {
    CWnd* control = Control();
    if (!control) return false;
    const std::wstring item = args.Rest();
    if (auto* combo = dynamic_cast<CComboBox*>(control)) return Pick(*combo, item);
    if (auto* list = dynamic_cast<CListCtrl*>(control)) {
      wchar_t* end = nullptr;
      int row = static_cast<int>(std::wcstol(item.c_str(), &end, 10));
      // Here a number comes first, unlike in Pick: "2" is row 2 even if another row shows that
      // text. Other text is compared exactly with the first column, and no match leaves row at -1,
      // which CellPoint refuses in report view.
      if (item.empty() || !end || *end != L'\0') {
        row = -1;
        for (int i = 0; i < list->GetItemCount() && row < 0; ++i)
          if (list->GetItemText(i, 0).str() == item) row = i;
      }
      CPoint point;
      if (!CellPoint(*list, row, 0, point)) return false;
      ZcGuiClick(list, point);
      return true;
    }
    if (auto* grid = dynamic_cast<CMFCPropertyGridCtrl*>(control)) {
      CMFCPropertyGridProperty* property = grid->FindByName(item);
      if (!property) return Fail(L"No property \"" + item + L"\".");
      grid->SetFocus();
      grid->SetCurSel(property);
      return true;
    }
    return Fail(L"Control " + IdText(control->GetDlgCtrlID()) + L" has no items.");
  }

  bool Prop() {
    CWnd* control = Control();
    auto* grid = dynamic_cast<CMFCPropertyGridCtrl*>(control);
    if (!grid) return control ? Fail(L"prop needs a property grid.") : false;
    std::wstring name;
    // The name is one word here because the value follows it, so a name with blanks needs quotes.
    // Click and dblclick take the rest of the line as the name and do not.
    if (!args.Next(name)) return Fail(L"prop ID NAME VALUE expected.");
    const std::wstring value = args.Rest();
    CMFCPropertyGridProperty* property = grid->FindByName(name);
    if (!property) return Fail(L"No property \"" + name + L"\".");
    return grid->UserEditValue(property, CString(value), error) || Fail(L"Property \"" + name + L"\": " + error);
  }

  bool Drag() {
    CWnd* control = Control();
    auto* list = dynamic_cast<CListCtrl*>(control);
    if (!list) return control ? Fail(L"drag needs a list control.") : false;
    int column = 0, width = 0;
    if (!args.Number(column) || !args.Number(width)) return Fail(L"drag ID COL WIDTH expected.");
    if (column < 0 || column >= list->ColumnCount()) return Fail(L"No column " + std::to_wstring(column) + L".");
    // A border that refuses to move is printed as a result and the action still succeeds; only bad
    // operands count as errors.
    if (!list->GetHeaderCtrl()->DragBorder(column, width)) ZcGuiPrint(L"The column border does not move.\n");
    return true;
  }

  bool Resize() {
    int width = 0, height = 0;
    if (!args.Number(width) || !args.Number(height) || width <= 0 || height <= 0) return Fail(L"resize W H expected.");
    CRect r;
    dialog.GetWindowRect(&r);
    // Passing the current left and top back keeps the corner in place while the size changes.
    dialog.MoveWindow(r.left, r.top, width, height);
    return true;
  }

  bool Picture() {
    // The path is the rest of the line, so it may hold blanks without quotes.
    const std::wstring path = args.Rest();
    if (path.empty()) return Fail(L"picture FILE.png expected.");
    return ZcGuiRenderToPng(dialog, path, error) || Fail(L"No picture: " + error);
  }
};

}  // namespace

// The first line reads like: Dialog 101 "Title" 300x200. The number is left out when the window is
// not a CDialog. The size is that of the client area.
std::wstring ZcGuiDescribeDialog(const CWnd& dialog) {
  CRect r;
  dialog.GetClientRect(&r);
  std::wstring out = L"\n";
  out += L"Dialog";
  if (const auto* d = dynamic_cast<const CDialog*>(&dialog)) out += L" " + std::to_wstring(d->GetTemplateId());
  out += L" \"" + dialog.GetWindowTextString().str() + L"\" " + std::to_wstring(r.Width()) + L"x" +
         std::to_wstring(r.Height());
  DescribeWindow(dialog, out, L"  ");
  out += L"\n";
  return out;
}

// A single character always succeeds, which is why Type can ignore the result. Longer names are
// looked up without regard to case, and an unknown one leaves vk and ch untouched.
bool ZcGuiKeyFromName(const std::wstring& name, unsigned& vk, wchar_t& ch) {
  static const std::map<std::wstring, std::pair<unsigned, wchar_t>> keys = {
      {L"left", {VK_LEFT, 0}},       {L"right", {VK_RIGHT, 0}},     {L"up", {VK_UP, 0}},
      {L"down", {VK_DOWN, 0}},       {L"enter", {VK_RETURN, L'\r'}}, {L"return", {VK_RETURN, L'\r'}},
      {L"esc", {VK_ESCAPE, L'\x1b'}}, {L"escape", {VK_ESCAPE, L'\x1b'}}, {L"tab", {VK_TAB, L'\t'}},
      {L"delete", {VK_DELETE, 0}},   {L"del", {VK_DELETE, 0}},      {L"back", {VK_BACK, L'\b'}},
      {L"backspace", {VK_BACK, L'\b'}}, {L"home", {VK_HOME, 0}},    {L"end", {VK_END, 0}},
      {L"space", {VK_SPACE, L' '}},  {L"f2", {VK_F2, 0}},           {L"f4", {VK_F4, 0}},
      {L"pageup", {VK_PRIOR, 0}},    {L"pagedown", {VK_NEXT, 0}},
  };
  if (name.size() == 1) {
    const wchar_t c = name[0];
    ch = c;
    // Key codes for letters are the capitals, while ch keeps the case typed: "a" gives vk 'A' and
    // ch 'a'. Letters beyond ASCII have no such code and take the last branch, still carrying
    // their character.
    if (std::iswalpha(static_cast<wint_t>(c)) && c < 0x80) vk = static_cast<unsigned>(std::towupper(c));
    else if (c >= L'0' && c <= L'9') vk = static_cast<unsigned>(c);
    else if (c == L' ') vk = VK_SPACE;
    else if (c == L'.') vk = 0xBE;
    else if (c == L',') vk = 0xBC;
    else if (c == L'-') vk = 0xBD;
    else if (c == L'+' || c == L'=') vk = 0xBB;
    else vk = 0xDF;  // some other character key
    return true;
  }
  auto it = keys.find(ZcGuiLower(name));
  if (it == keys.end()) return false;
  vk = it->second.first;
  ch = it->second.second;
  return true;
}

bool ZcGuiPerformDialogAction(CDialog& dialog, const std::wstring& line, std::wstring& error) {
  Arguments args(line);
  std::wstring verb;
  if (!args.Next(verb)) return true;  // an empty line does nothing in a dialog
  verb = ZcGuiLower(verb);
  // Holds references to the dialog, the cursor and the error string, so it must not outlive this
  // call. The verb has already been consumed, so the first read of an action gets the word after
  // it.
  Action action{dialog, args, error};
  if (verb == L"show") {
    ZcGuiPrint(ZcGuiDescribeDialog(dialog));
    return true;
  }
  if (verb == L"close") {
    // True says that the message was sent, not that the dialog closed: its close handler decides
    // that.
    dialog.SendMessage(WM_CLOSE);
    return true;
  }
  // Built once, on the first call that gets this far. A new action needs a bool method without
  // parameters and an entry in lower case, since the verb is lowered before the lookup.
  static const std::map<std::wstring, bool (Action::*)()> verbs = {
      {L"click", &Action::Click},   {L"dblclick", &Action::DoubleClick}, {L"edit", &Action::Edit},
      {L"cell", &Action::Cell},     {L"key", &Action::Key},              {L"check", &Action::Check},
      {L"select", &Action::Select}, {L"prop", &Action::Prop},            {L"drag", &Action::Drag},
      {L"resize", &Action::Resize}, {L"picture", &Action::Picture},
  };
  auto it = verbs.find(verb);
  if (it == verbs.end()) {
    error = L"Unknown dialog action \"" + verb + L"\".";
    return false;
  }
  return (action.*(it->second))();
}
