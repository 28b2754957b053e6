// CMFCPropertyGridCtrl.cpp: properties, the grid that owns them, user edits and the tree as text and picture.
#include "host/gui/CMFCPropertyGridCtrl.h"

#include <algorithm>

#include "host/gui/CDC.h"

// Implements a property grid as a tree: the grid owns the top-level properties, and each group
// owns its sub-items. Every property holds a pointer back to its grid, passed down by SetGrid,
// through which it asks for repainting and reports changes. A user edit runs from UserEditValue to
// OnUpdateValue, then SetValue, then OnPropertyChanged, which sends a message to the grid's owner.
// The text and the picture come from two recursive walks over the same tree, both of which skip
// hidden properties and the contents of collapsed groups.
UINT ZcGuiPropertyChangedMessage() { return RegisterWindowMessage(L"AFX_WM_PROPERTY_CHANGED"); }
// The number is known only at run time, as registration hands it out by name. Code that runs
// during static initialization elsewhere should call the function, because this constant may not
// be set yet.
const UINT AFX_WM_PROPERTY_CHANGED = ZcGuiPropertyChangedMessage();

namespace {
constexpr int kRowHeight = 18;
constexpr int kHeaderHeight = 20;
constexpr int kIndent = 12;
}  // namespace

// The only constructor that sets group_, and so the only way to get a property that accepts
// sub-items. The last argument is ignored.
CMFCPropertyGridProperty::CMFCPropertyGridProperty(const CString& groupName, DWORD_PTR data, BOOL)
    : m_strName(groupName), group_(true), data_(data) {}

// The value is stored twice: m_varValue follows later edits, while original_ starts as a copy of
// the initial value. The three unnamed strings are ignored.
CMFCPropertyGridProperty::CMFCPropertyGridProperty(const CString& name, const COleVariant& value,
                                                   LPCTSTR description, DWORD_PTR data, LPCTSTR, LPCTSTR,
                                                   LPCTSTR)
    : m_varValue(value), m_strName(name), m_strDescr(description ? description : L""), original_(value),
      data_(data) {}

// Deleting a property deletes its whole subtree, so pointers to anything below it become invalid
// too.
CMFCPropertyGridProperty::~CMFCPropertyGridProperty() {
  for (CMFCPropertyGridProperty* sub : subItems_) delete sub;
}

// Recursion lets a subtree be built first and attached later: its inner properties learn their
// grid when the top one is added.
void CMFCPropertyGridProperty::SetGrid(CMFCPropertyGridCtrl* grid) {
  m_pWndList = grid;
  for (CMFCPropertyGridProperty* sub : subItems_) sub->SetGrid(grid);
}

BOOL CMFCPropertyGridProperty::AddSubItem(CMFCPropertyGridProperty* property) {
  // A property that already has a parent is refused, since two groups listing it would both delete
  // it. On FALSE the caller still owns it.
  if (!property || !group_ || property->parent_) return FALSE;
  property->parent_ = this;
  property->SetGrid(m_pWndList);
  subItems_.push_back(property);
  Redraw();
  return TRUE;
}

// Looks among the direct sub-items first, then in each subtree. The pointer is taken by reference
// so that it can be nulled after deletion; with deleteIt false it stays valid and ownership
// returns to the caller.
BOOL CMFCPropertyGridProperty::RemoveSubItem(CMFCPropertyGridProperty*& property, BOOL deleteIt) {
  auto it = std::find(subItems_.begin(), subItems_.end(), property);
  if (it == subItems_.end()) {
    for (CMFCPropertyGridProperty* sub : subItems_)
      if (sub->RemoveSubItem(property, deleteIt)) return TRUE;
    return FALSE;
  }
  subItems_.erase(it);
  if (m_pWndList && m_pWndList->GetCurSel() == property) m_pWndList->SetCurSel(nullptr);
  // Clearing the parent lets a kept property be added again, as both AddSubItem and AddProperty
  // refuse one that has a parent.
  property->parent_ = nullptr;
  property->SetGrid(nullptr);
  if (deleteIt) {
    delete property;
    property = nullptr;
  }
  Redraw();
  return TRUE;
}

CMFCPropertyGridProperty* CMFCPropertyGridProperty::GetSubItem(int index) const {
  return index >= 0 && index < GetSubItemsCount() ? subItems_[index] : nullptr;
}

// Sends no change notice, so code can set values without its owner being told; the user-driven
// paths call OnPropertyChanged themselves.
void CMFCPropertyGridProperty::SetValue(const COleVariant& value) {
  m_varValue = value;
  Redraw();
}

void CMFCPropertyGridProperty::SetName(LPCTSTR name, BOOL) {
  m_strName = name ? name : L"";
  Redraw();
}

BOOL CMFCPropertyGridProperty::AllowEdit(BOOL allow) {
  const BOOL old = allowEdit_;
  allowEdit_ = allow != 0;
  return old;
}

BOOL CMFCPropertyGridProperty::Enable(BOOL enable) {
  const BOOL old = enabled_;
  enabled_ = enable != 0;
  Redraw();
  return old;
}

// Changes this property's own flag only. Sub-items of a hidden group disappear as well because the
// walks stop at the group.
BOOL CMFCPropertyGridProperty::Show(BOOL show, BOOL) {
  visible_ = show != 0;
  Redraw();
  return TRUE;
}

void CMFCPropertyGridProperty::Expand(BOOL expand) {
  // Ignoring plain properties lets ExpandAll call this on every node without checking its kind.
  if (!group_) return;
  expanded_ = expand != 0;
  Redraw();
}

void CMFCPropertyGridProperty::Redraw() {
  // Does nothing before the grid has a window, so a tree can be filled in advance.
  if (m_pWndList && m_pWndList->m_hWnd) m_pWndList->Invalidate();
}

BOOL CMFCPropertyGridProperty::AddOption(LPCTSTR option, BOOL insertUnique) {
  const std::wstring text = option ? option : L"";
  // Duplicates are refused only when insertUnique is set, and the comparison is exact, including
  // case.
  if (insertUnique && std::find(options_.begin(), options_.end(), text) != options_.end()) return FALSE;
  options_.push_back(text);
  return TRUE;
}

LPCTSTR CMFCPropertyGridProperty::GetOption(int index) const {
  return index >= 0 && index < GetOptionCount() ? options_[index].c_str() : nullptr;
}

CString CMFCPropertyGridProperty::FormatProperty() { return group_ ? CString() : m_varValue.ToText(); }

BOOL CMFCPropertyGridProperty::OnUpdateValue() {
  // The text is parsed into a copy, so a failed parse leaves the current value as it was.
  COleVariant typed = m_varValue;
  if (!typed.SetFromText(editText_)) return FALSE;
  // Text that yields an equal value counts as success but causes no repaint and no notice.
  if (!(typed == m_varValue)) {
    SetValue(typed);
    if (m_pWndList) m_pWndList->OnPropertyChanged(this);
  }
  return TRUE;
}

void CMFCPropertyGridProperty::OnClickButton(CPoint) {}

CMFCPropertyGridFileProperty::CMFCPropertyGridFileProperty(const CString& name, BOOL openFileDialog,
                                                           const CString& fileName, LPCTSTR defaultExtension,
                                                           DWORD flags, LPCTSTR filter, LPCTSTR description,
                                                           DWORD_PTR data)
    : CMFCPropertyGridProperty(name, COleVariant(fileName), description, data),
      m_bOpenFileDialog(openFileDialog),
      m_dwFileOpenFlags(flags),
      m_strDefExt(defaultExtension ? defaultExtension : L""),
      m_strFilter(filter ? filter : L"") {}

void CMFCPropertyGridFileProperty::OnClickButton(CPoint) {
  const CString current = m_varValue.ToText();
  CFileDialog dialog(m_bOpenFileDialog, m_strDefExt.IsEmpty() ? nullptr : m_strDefExt.GetString(),
                     current.GetString(), m_dwFileOpenFlags, m_strFilter.IsEmpty() ? nullptr : m_strFilter.GetString(),
                     m_pWndList);
  if (dialog.DoModal() != IDOK) return;
  const COleVariant chosen(dialog.GetPathName());
  // Choosing the file already set is not a change, so the owner hears nothing.
  if (chosen == m_varValue) return;
  SetValue(chosen);
  if (m_pWndList) m_pWndList->OnPropertyChanged(this);
}

CMFCPropertyGridCtrl::CMFCPropertyGridCtrl() = default;

CMFCPropertyGridCtrl::~CMFCPropertyGridCtrl() { RemoveAll(); }

void CMFCPropertyGridCtrl::InitWindowState() {
  // The header starts with an empty rectangle; EnableHeaderCtrl gives it a size.
  header_.CWnd::Create(nullptr, L"", WS_CHILD, CRect(0, 0, 0, 0), this, 0);
  HDITEM item;
  item.mask = HDI_TEXT | HDI_WIDTH;
  std::wstring name = L"Property", value = L"Value";
  // The item points into the local strings, which must therefore outlive the InsertItem calls.
  item.pszText = name.data();
  item.cxy = leftWidth_;
  header_.InsertItem(0, &item);
  item.pszText = value.data();
  CRect client;
  GetClientRect(&client);
  // The second column takes what is left, but never less than nothing: a client width of 150 with
  // a left column of 200 gives -50, stored as 0.
  item.cxy = std::max<int>(0, client.Width() - leftWidth_);
  header_.InsertItem(1, &item);
}

// The destructor calls RemoveAll again, which then finds an empty list; its own call covers a grid
// whose window was never destroyed.
void CMFCPropertyGridCtrl::OnDestroy() { RemoveAll(); }

// Returns the index of the new property, or -1 if it is refused. On success the grid owns it; on
// -1 the caller still does.
int CMFCPropertyGridCtrl::AddProperty(CMFCPropertyGridProperty* property, BOOL, BOOL) {
  if (!property || property->GetParent()) return -1;
  // Top-level properties have no parent, so the check above cannot catch one added twice; listed
  // twice, it would be deleted twice.
  if (std::find(properties_.begin(), properties_.end(), property) != properties_.end()) return -1;
  property->SetGrid(this);
  properties_.push_back(property);
  Invalidate();
  return GetPropertyCount() - 1;
}

// Tries the top level first and then the groups. In both cases the caller's pointer is null after
// a TRUE result.
BOOL CMFCPropertyGridCtrl::DeleteProperty(CMFCPropertyGridProperty*& property, BOOL, BOOL) {
  auto it = std::find(properties_.begin(), properties_.end(), property);
  if (it != properties_.end()) {
    properties_.erase(it);
    if (current_ == property) current_ = nullptr;
    delete property;
    property = nullptr;
    Invalidate();
    return TRUE;
  }
  for (CMFCPropertyGridProperty* top : properties_)
    if (top->RemoveSubItem(property, TRUE)) return TRUE;
  return FALSE;
}

void CMFCPropertyGridCtrl::RemoveAll() {
  current_ = nullptr;
  std::vector<CMFCPropertyGridProperty*> doomed;
  // The list is emptied before any property is deleted, so nothing that runs meanwhile can reach a
  // dead entry through it.
  doomed.swap(properties_);
  for (CMFCPropertyGridProperty* property : doomed) delete property;
  if (m_hWnd) Invalidate();
}

CMFCPropertyGridProperty* CMFCPropertyGridCtrl::GetProperty(int index) const {
  return index >= 0 && index < GetPropertyCount() ? properties_[index] : nullptr;
}

namespace {
// Tests a property before its sub-items and stops at the first match, so among duplicates the
// earliest in display order wins. With deep false only the given property is tested.
template <typename Visit>
CMFCPropertyGridProperty* FindInTree(CMFCPropertyGridProperty* property, Visit&& matches, bool deep) {
  if (matches(property)) return property;
  if (!deep) return nullptr;
  for (int i = 0; i < property->GetSubItemsCount(); ++i)
    if (CMFCPropertyGridProperty* found = FindInTree(property->GetSubItem(i), matches, deep)) return found;
  return nullptr;
}
}  // namespace

CMFCPropertyGridProperty* CMFCPropertyGridCtrl::FindItemByData(DWORD_PTR data, BOOL searchSubItems) const {
  for (CMFCPropertyGridProperty* top : properties_)
    if (auto* found = FindInTree(top, [data](auto* p) { return p->GetData() == data; }, searchSubItems != 0))
      return found;
  return nullptr;
}

// Only the first slash splits the name. For "A/B/C" it finds "A" anywhere in the tree, then looks
// at any depth below it for a property named "B/C" as a whole, not for "C" inside "B".
CMFCPropertyGridProperty* CMFCPropertyGridCtrl::FindByName(const std::wstring& name) const {
  const size_t slash = name.find(L'/');
  if (slash != std::wstring::npos) {
    CMFCPropertyGridProperty* group = FindByName(name.substr(0, slash));
    if (!group) return nullptr;
    const std::wstring rest = name.substr(slash + 1);
    // Starts at the sub-items so that the group cannot match itself.
    for (int i = 0; i < group->GetSubItemsCount(); ++i)
      if (auto* found = FindInTree(group->GetSubItem(i), [&](auto* p) { return rest == p->GetName(); }, true))
        return found;
    return nullptr;
  }
  for (CMFCPropertyGridProperty* top : properties_)
    if (auto* found = FindInTree(top, [&](auto* p) { return name == p->GetName(); }, true)) return found;
  return nullptr;
}

void CMFCPropertyGridCtrl::SetCurSel(CMFCPropertyGridProperty* property, BOOL) {
  current_ = property;
  Invalidate();
}

// Expands the groups above the property, not the property itself.
void CMFCPropertyGridCtrl::EnsureVisible(CMFCPropertyGridProperty* property, BOOL expandParents) {
  if (!expandParents || !property) return;
  for (auto* p = property->GetParent(); p; p = p->GetParent()) p->Expand(TRUE);
}

// The callback returns false each time, so the search never stops early and reaches every node.
void CMFCPropertyGridCtrl::ExpandAll(BOOL expand) {
  for (CMFCPropertyGridProperty* top : properties_)
    FindInTree(top, [expand](auto* p) { p->Expand(expand); return false; }, true);
}

void CMFCPropertyGridCtrl::EnableHeaderCtrl(BOOL enable, LPCTSTR leftColumn, LPCTSTR rightColumn) {
  headerShown_ = enable != 0;
  HDITEM item;
  item.mask = HDI_TEXT;
  std::wstring left = leftColumn ? leftColumn : L"", right = rightColumn ? rightColumn : L"";
  // The titles are copied to local strings because the item needs a writable pointer; they must
  // live until SetItem returns.
  item.pszText = left.data();
  header_.SetItem(0, &item);
  item.pszText = right.data();
  header_.SetItem(1, &item);
  header_.ShowWindow(headerShown_ ? SW_SHOW : SW_HIDE);
  CRect client;
  GetClientRect(&client);
  header_.MoveWindow(0, 0, client.Width(), kHeaderHeight, FALSE);
}

void CMFCPropertyGridCtrl::SetLeftColumnWidth(int width) {
  leftWidth_ = std::max(0, width);
  HDITEM item;
  item.mask = HDI_WIDTH;
  item.cxy = leftWidth_;
  header_.SetItem(0, &item);
  Invalidate();
}

// Prefers the width held by the header, so a change made there is followed; leftWidth_ serves
// while the header has no first item.
int CMFCPropertyGridCtrl::GetLeftColumnWidth() const {
  const CHeaderCtrl::Item* item = header_.ItemAt(0);
  return item ? item->width : leftWidth_;
}

// SendMessage returns only after the owner has handled the notice, so the new value is already in
// place when the handler reads it. Without an owner the change goes unreported.
void CMFCPropertyGridCtrl::OnPropertyChanged(CMFCPropertyGridProperty* property) const {
  if (CWnd* owner = GetOwner())
    owner->SendMessage(AFX_WM_PROPERTY_CHANGED, static_cast<WPARAM>(GetDlgCtrlID()),
                       reinterpret_cast<LPARAM>(property));
}

// Each refusal assigns the reason and then yields false through the comma operator; on success
// reason is left untouched.
bool CMFCPropertyGridCtrl::UserEditValue(CMFCPropertyGridProperty* property, const CString& text,
                                         std::wstring& reason) {
  if (!property || property->GetGrid() != this) return reason = L"no such property", false;
  if (property->IsGroup()) return reason = L"a group holds no value", false;
  if (!property->IsEnabled() || !property->IsAllowEdit()) return reason = L"the property cannot be edited", false;
  SetFocus();
  SetCurSel(property);
  // OnUpdateValue reads the stored edit text, so it has to be set first. Focus and selection have
  // moved by now even if the text is then rejected.
  property->SetEditText(text);
  if (!property->OnUpdateValue()) return reason = L"not a valid value: " + text.str(), false;
  return true;
}

bool CMFCPropertyGridCtrl::UserClickButton(CMFCPropertyGridProperty* property, std::wstring& reason) {
  if (!property || property->GetGrid() != this) return reason = L"no such property", false;
  SetFocus();
  SetCurSel(property);
  // Groups are handled before the enabled check, so a disabled group can still be opened and
  // closed.
  if (property->IsGroup()) {
    property->Expand(!property->IsExpanded());
    return true;
  }
  if (!property->IsEnabled()) return reason = L"the property is disabled", false;
  // A property without a button is just selected, and that counts as success.
  if (!property->HasButton()) return true;
  property->OnClickButton(CPoint(0, 0));
  return true;
}

namespace {
// Each line begins with its line break, so the result continues the caller's text and ends without
// one. Levels add four spaces; a read-only property with a button reads "Name = value (read-only)
// [...]".
void DescribeProperty(CMFCPropertyGridProperty* property, std::wstring& out, const std::wstring& indent) {
  if (!property->IsVisible()) return;
  out += L"\n" + indent;
  if (property->IsGroup()) {
    out += (property->IsExpanded() ? L"[-] " : L"[+] ") + std::wstring(property->GetName());
    if (!property->IsExpanded()) return;
    for (int i = 0; i < property->GetSubItemsCount(); ++i)
      DescribeProperty(property->GetSubItem(i), out, indent + L"    ");
    return;
  }
  out += std::wstring(property->GetName()) + L" = " + property->FormatProperty().str();
  if (!property->IsAllowEdit() || !property->IsEnabled()) out += L" (read-only)";
  if (property->HasButton()) out += L" [...]";
}
}  // namespace

void CMFCPropertyGridCtrl::DescribeState(std::wstring& out, const std::wstring& indent) const {
  for (CMFCPropertyGridProperty* top : properties_) DescribeProperty(top, out, indent + L"  ");
}

namespace {
// y is shared by reference and grows by one row per property drawn. An expanded group at 20 with
// two plain properties takes 20 to 38, they take 38 to 56 and 56 to 74, and the next sibling
// starts at 74.
void DrawProperty(CDC& dc, CMFCPropertyGridProperty* property, int depth, int& y, int left, int width,
                  const CMFCPropertyGridProperty* current) {
  if (!property->IsVisible()) return;
  const CRect row(0, y, width, y + kRowHeight);
  if (property->IsGroup()) {
    dc.FillSolidRect(&row, RGB(230, 230, 230));
    // Text at depth 2 starts at 4 + 2 * 12 = 28.
    CRect label(4 + depth * kIndent, y, width, y + kRowHeight);
    dc.SetTextColor(RGB(0, 0, 0));
    dc.DrawText(CString(property->IsExpanded() ? L"- " : L"+ ") + property->GetName(), &label,
                DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    y += kRowHeight;
    if (property->IsExpanded())
      for (int i = 0; i < property->GetSubItemsCount(); ++i)
        DrawProperty(dc, property->GetSubItem(i), depth + 1, y, left, width, current);
    return;
  }
  if (property == current) dc.FillSolidRect(&row, RGB(204, 232, 255));
  CRect name(4 + depth * kIndent, y, left, y + kRowHeight);
  CRect value(left + 4, y, width, y + kRowHeight);
  dc.SetTextColor(RGB(0, 0, 0));
  dc.DrawText(CString(property->GetName()), &name, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  dc.SetTextColor(property->IsAllowEdit() && property->IsEnabled() ? RGB(0, 0, 0) : RGB(128, 128, 128));
  dc.DrawText(property->FormatProperty(), &value, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  CPen line(PS_SOLID, 1, RGB(220, 220, 220));
  CPen* old = dc.SelectObject(&line);
  dc.MoveTo(0, row.bottom - 1);
  dc.LineTo(width, row.bottom - 1);
  dc.MoveTo(left, row.top);
  dc.LineTo(left, row.bottom);
  // The old pen goes back before the local one is destroyed, as a pen must not be deleted while
  // selected into a device context.
  dc.SelectObject(old);
  y += kRowHeight;
}
}  // namespace

void CMFCPropertyGridCtrl::DrawHeadless(CDC& dc) {
  CRect client;
  GetClientRect(&client);
  dc.FillSolidRect(&client, RGB(255, 255, 255));
  // Rows start below the header when it is shown, using the same height that EnableHeaderCtrl
  // gives it.
  int y = headerShown_ ? kHeaderHeight : 0;
  for (CMFCPropertyGridProperty* top : properties_)
    DrawProperty(dc, top, 0, y, GetLeftColumnWidth(), client.Width(), current_);
  // The frame comes last because rows fill the full client width and would paint over its sides.
  CBrush frame(RGB(130, 135, 144));
  dc.FrameRect(&client, &frame);
}
