// CListCtrl.cpp: items, selection, geometry and mouse handling of the list control, and its look.
#include "host/gui/CListCtrl.h"

#include <algorithm>
#include <cwchar>

#include "host/gui/CDC.h"
#include "host/gui/CImageList.h"

namespace {
// Keeps rows as items with a list of cell texts, while the columns live in a child header control
// that supplies widths and offsets. Rectangles, hit tests, paging and drawing are computed afresh
// from the header widths, the image lists, the icon spacing and the scroll state, so no item
// positions are stored. Mouse and key input is turned into an item by hit test or focus, passes
// through SelectOnly to ChangeState, and reaches the owner as notifications. In report view
// topIndex_ counts items; in the icon views it counts rows of icons.
constexpr int kHeaderHeight = 20;
constexpr int kRowHeight = 18;
constexpr int kDefaultColumnWidth = 60;
}  // namespace

CListCtrl::CListCtrl() = default;
CListCtrl::~CListCtrl() = default;

// The header is created in every view, since it holds the columns, but is visible only in report
// view. The base Create is named explicitly because CHeaderCtrl's own Create hides it. The empty
// rectangle is replaced at once by LayoutHeader.
void CListCtrl::InitWindowState() {
  header_.CWnd::Create(nullptr, L"", WS_CHILD | (IsReportView() ? WS_VISIBLE : 0), CRect(0, 0, 0, 0), this, 0);
  LayoutHeader();
}

// Takes over just the extended style and icon spacing; items, columns and image lists are not
// copied. A window of another kind changes nothing.
void CListCtrl::CopyKindState(const CWnd& from) {
  if (const auto* list = dynamic_cast<const CListCtrl*>(&from)) {
    listExStyle_ = list->listExStyle_;
    iconSpacing_ = list->iconSpacing_;
  }
}

int CListCtrl::HeaderHeight() const {
  return IsReportView() && !(GetStyle() & LVS_NOCOLUMNHEADER) ? kHeaderHeight : 0;
}

// Leaves two pixels beyond the small image's height, but never goes below the standard row: images
// 16 high keep 18, images 32 high give 34.
int CListCtrl::RowHeight() const {
  int cx = 0, cy = 0;
  if (smallImages_ && smallImages_->GetIconSize(cx, cy)) return std::max(kRowHeight, cy + 2);
  return kRowHeight;
}

void CListCtrl::LayoutHeader() {
  // A size message can come before the header window exists.
  if (!header_.m_hWnd) return;
  CRect client;
  GetClientRect(&client);
  // The header moves left by the scroll offset and grows by the same amount, so its right edge
  // stays at the client edge. A client width of 300 scrolled by 50 gives x -50 and width 350.
  header_.MoveWindow(-scrollX_, 0, client.Width() + scrollX_, HeaderHeight(), FALSE);
}

void CListCtrl::OnSize(UINT, int, int) { LayoutHeader(); }

int CListCtrl::InsertColumn(int column, LPCTSTR heading, int format, int width, int) {
  HDITEM item;
  item.mask = HDI_TEXT | HDI_WIDTH | HDI_FORMAT;
  // HDITEM wants a writable pointer, so the heading is copied; the header stores its own text
  // during InsertItem.
  std::wstring text = heading ? heading : L"";
  item.pszText = text.data();
  // A negative width means the default of 60; zero is kept as a real width.
  item.cxy = width < 0 ? kDefaultColumnWidth : width;
  item.fmt = format;
  const int index = header_.InsertItem(column, &item);
  if (index < 0) return -1;
  // Cell texts must move along with the columns. A row may hold fewer texts than there are
  // columns, and missing ones read as empty, so only rows with a text at this index need a blank:
  // A, B, C with a column inserted at 1 becomes A, blank, B, C.
  for (Item& row : items_)
    if (static_cast<int>(row.texts.size()) > index) row.texts.insert(row.texts.begin() + index, std::wstring());
  Invalidate();
  return index;
}

// Fields left out of the mask get an empty heading, left alignment and, through -1, the default
// width.
int CListCtrl::InsertColumn(int column, const LVCOLUMN* info) {
  if (!info) return -1;
  return InsertColumn(column, (info->mask & LVCF_TEXT) ? info->pszText : L"",
                      (info->mask & LVCF_FMT) ? info->fmt : LVCFMT_LEFT, (info->mask & LVCF_WIDTH) ? info->cx : -1);
}

BOOL CListCtrl::DeleteColumn(int column) {
  // The header checks the index first, so a bad one returns before any row loses a text.
  if (!header_.DeleteItem(column)) return FALSE;
  for (Item& row : items_)
    if (static_cast<int>(row.texts.size()) > column) row.texts.erase(row.texts.begin() + column);
  Invalidate();
  return TRUE;
}

int CListCtrl::GetColumnWidth(int column) const {
  const CHeaderCtrl::Item* item = header_.ItemAt(column);
  return item ? item->width : 0;
}

BOOL CListCtrl::SetColumnWidth(int column, int width) {
  if (width == LVSCW_AUTOSIZE || width == LVSCW_AUTOSIZE_USEHEADER) {
    // As wide as the widest text of the column (and its header, when asked), with a little margin.
    const CHeaderCtrl::Item* header = header_.ItemAt(column);
    if (!header) return FALSE;
    int widest = width == LVSCW_AUTOSIZE_USEHEADER ? GetStringWidth(header->text.c_str()) : 0;
    for (int i = 0; i < GetItemCount(); ++i) widest = std::max(widest, GetStringWidth(GetItemText(i, column)));
    // Ten characters are estimated at 70 pixels, which gives a column of 82; a column of empty
    // texts gets 12.
    width = widest + 12;
  }
  HDITEM item;
  item.mask = HDI_WIDTH;
  item.cxy = width;
  return header_.SetItem(column, &item);
}

BOOL CListCtrl::GetColumn(int column, LVCOLUMN* info) const {
  const CHeaderCtrl::Item* item = header_.ItemAt(column);
  if (!item || !info) return FALSE;
  if (info->mask & LVCF_WIDTH) info->cx = item->width;
  if (info->mask & LVCF_FMT) info->fmt = item->format;
  if ((info->mask & LVCF_TEXT) && info->pszText && info->cchTextMax > 0) {
    const size_t n = std::min(item->text.size(), static_cast<size_t>(info->cchTextMax - 1));
    std::wmemcpy(info->pszText, item->text.data(), n);
    info->pszText[n] = L'\0';
  }
  return TRUE;
}

// Translates the LVCF mask into the header's HDI mask, so fields the caller did not name keep
// their values. A null text with LVCF_TEXT set clears the heading.
BOOL CListCtrl::SetColumn(int column, const LVCOLUMN* info) {
  if (!info) return FALSE;
  HDITEM item;
  if (info->mask & LVCF_WIDTH) item.mask |= HDI_WIDTH, item.cxy = info->cx;
  if (info->mask & LVCF_FMT) item.mask |= HDI_FORMAT, item.fmt = info->fmt;
  if (info->mask & LVCF_TEXT) item.mask |= HDI_TEXT, item.pszText = info->pszText;
  return header_.SetItem(column, &item);
}

int CListCtrl::InsertItem(int index, LPCTSTR text) { return InsertItem(index, text, -1); }

// A negative index fails, while one past the end appends; the index really used is returned.
int CListCtrl::InsertItem(int index, LPCTSTR text, int image) {
  if (index < 0) return -1;
  index = std::min(index, GetItemCount());
  Item item;
  item.texts.push_back(text ? text : L"");
  item.image = image;
  items_.insert(items_.begin() + index, std::move(item));
  // Keeps the mark on the same item: a mark at 2 becomes 3 when a row goes in at 1 or at 2. A mark
  // of -1 is never moved.
  if (selectionMark_ >= index) ++selectionMark_;
  Invalidate();
  return index;
}

int CListCtrl::InsertItem(const LVITEM* info) {
  if (!info) return -1;
  const int index = InsertItem(info->iItem, (info->mask & LVIF_TEXT) ? info->pszText : L"",
                               (info->mask & LVIF_IMAGE) ? info->iImage : -1);
  if (index >= 0 && (info->mask & LVIF_PARAM)) items_[index].data = static_cast<DWORD_PTR>(info->lParam);
  // The state is stored directly, so a new item starts with it without sending LVN_ITEMCHANGED.
  if (index >= 0 && (info->mask & LVIF_STATE)) items_[index].state = info->state & info->stateMask;
  return index;
}

BOOL CListCtrl::SetItemText(int item, int subItem, LPCTSTR text) {
  if (item < 0 || item >= GetItemCount() || subItem < 0) return FALSE;
  // In report view a text needs an existing column, except for subitem 0, the item's label, which
  // is accepted even without columns.
  if (IsReportView() && subItem > 0 && subItem >= ColumnCount()) return FALSE;
  auto& texts = items_[item].texts;
  // Writing subitem 3 of a row with one text grows it to four, with empty texts in between.
  if (static_cast<int>(texts.size()) <= subItem) texts.resize(subItem + 1);
  texts[subItem] = text ? text : L"";
  Invalidate();
  return TRUE;
}

CString CListCtrl::GetItemText(int item, int subItem) const {
  if (item < 0 || item >= GetItemCount() || subItem < 0) return CString();
  const auto& texts = items_[item].texts;
  return subItem < static_cast<int>(texts.size()) ? CString(texts[subItem]) : CString();
}

// Returns the characters copied without the terminator. An unknown item or cell leaves an empty
// string in the buffer and gives 0.
int CListCtrl::GetItemText(int item, int subItem, LPTSTR buffer, int max) const {
  if (!buffer || max <= 0) return 0;
  const CString text = GetItemText(item, subItem);
  const int n = std::min(text.GetLength(), max - 1);
  std::wmemcpy(buffer, text.GetString(), n);
  buffer[n] = L'\0';
  return n;
}

BOOL CListCtrl::SetItemData(int item, DWORD_PTR data) {
  if (item < 0 || item >= GetItemCount()) return FALSE;
  items_[item].data = data;
  return TRUE;
}

DWORD_PTR CListCtrl::GetItemData(int item) const {
  return item >= 0 && item < GetItemCount() ? items_[item].data : 0;
}

BOOL CListCtrl::SetItem(const LVITEM* info) {
  if (!info || info->iItem < 0 || info->iItem >= GetItemCount()) return FALSE;
  Item& item = items_[info->iItem];
  // Text is the one field that can be refused, so it goes first and a failure leaves the others
  // untouched.
  if ((info->mask & LVIF_TEXT) && !SetItemText(info->iItem, info->iSubItem, info->pszText)) return FALSE;
  if (info->mask & LVIF_IMAGE) item.image = info->iImage;
  if (info->mask & LVIF_PARAM) item.data = static_cast<DWORD_PTR>(info->lParam);
  // State goes last because it notifies the owner, who then sees the new text, image and data.
  if (info->mask & LVIF_STATE) ChangeState(info->iItem, info->state, info->stateMask);
  return TRUE;
}

BOOL CListCtrl::GetItem(LVITEM* info) const {
  if (!info || info->iItem < 0 || info->iItem >= GetItemCount()) return FALSE;
  const Item& item = items_[info->iItem];
  if (info->mask & LVIF_TEXT) GetItemText(info->iItem, info->iSubItem, info->pszText, info->cchTextMax);
  if (info->mask & LVIF_IMAGE) info->iImage = item.image;
  if (info->mask & LVIF_PARAM) info->lParam = static_cast<LPARAM>(item.data);
  // The caller's stateMask chooses which bits are reported.
  if (info->mask & LVIF_STATE) info->state = item.state & info->stateMask;
  return TRUE;
}

int CListCtrl::GetItemImage(int item) const { return item >= 0 && item < GetItemCount() ? items_[item].image : -1; }

BOOL CListCtrl::DeleteItem(int item) {
  if (item < 0 || item >= GetItemCount()) return FALSE;
  NMLISTVIEW info;
  info.iItem = item;
  info.lParam = static_cast<LPARAM>(items_[item].data);
  // Sent while the item is still in the list, so the owner can use its index and data before they
  // go.
  NotifyParent(info.hdr, LVN_DELETEITEM);
  items_.erase(items_.begin() + item);
  if (selectionMark_ == item) selectionMark_ = -1;
  else if (selectionMark_ > item) --selectionMark_;
  // The top must stay on an existing item: with five items and top 4, deleting one brings it to 3.
  // The inner max keeps the range valid when the list becomes empty.
  topIndex_ = std::clamp(topIndex_, 0, std::max(0, GetItemCount() - 1));
  Invalidate();
  return TRUE;
}

// Goes through DeleteItem so that the owner is told of each item, and from the end so that the
// remaining indexes do not shift.
BOOL CListCtrl::DeleteAllItems() {
  while (!items_.empty()) DeleteItem(GetItemCount() - 1);
  selectionMark_ = -1;
  topIndex_ = 0;
  return TRUE;
}

// The one place where a state change is announced. Callers must pass a valid index. Bits outside
// mask are kept: selected and focused, with state 0 and mask LVIS_SELECTED, leaves focused.
void CListCtrl::ChangeState(int item, UINT state, UINT mask) {
  const UINT old = items_[item].state;
  UINT next = (old & ~mask) | (state & mask);
  // In a single-selection list the previous selection is cleared first, with its own notification.
  // The nested call only removes the bit, so it does not come back into this branch.
  if ((GetStyle() & LVS_SINGLESEL) && (next & LVIS_SELECTED) && !(old & LVIS_SELECTED))
    for (int i = 0; i < GetItemCount(); ++i)
      if (i != item && (items_[i].state & LVIS_SELECTED)) ChangeState(i, 0, LVIS_SELECTED);
  // At most one item keeps the focus; the others lose it without a notification.
  if (next & LVIS_FOCUSED)
    for (int i = 0; i < GetItemCount(); ++i)
      if (i != item) items_[i].state &= ~LVIS_FOCUSED;
  // Nothing is sent when no bit changed, so setting the same state again is silent.
  if (next == old) return;
  items_[item].state = next;
  NMLISTVIEW info;
  info.iItem = item;
  info.uNewState = next;
  info.uOldState = old;
  info.uChanged = LVIF_STATE;
  info.lParam = static_cast<LPARAM>(items_[item].data);
  NotifyParent(info.hdr, LVN_ITEMCHANGED);
  Invalidate();
}

BOOL CListCtrl::SetItemState(int item, UINT state, UINT mask) {
  // Index -1 means all items. Selecting all of a single-selection list leaves the last one
  // selected, as each step clears the one before.
  if (item == -1) {
    for (int i = 0; i < GetItemCount(); ++i) ChangeState(i, state, mask);
    return TRUE;
  }
  if (item < 0 || item >= GetItemCount()) return FALSE;
  ChangeState(item, state, mask);
  return TRUE;
}

UINT CListCtrl::GetItemState(int item, UINT mask) const {
  return item >= 0 && item < GetItemCount() ? items_[item].state & mask : 0;
}

// Returns the previous mark; the new one is stored without a range check.
int CListCtrl::SetSelectionMark(int item) { return std::exchange(selectionMark_, item); }

UINT CListCtrl::GetSelectedCount() const {
  return static_cast<UINT>(std::count_if(items_.begin(), items_.end(),
                                         [](const Item& i) { return (i.state & LVIS_SELECTED) != 0; }));
}

// Positions are item index + 1, so that null means "no more".
POSITION CListCtrl::GetFirstSelectedItemPosition() const {
  const int first = GetNextItem(-1, LVNI_SELECTED);
  return first < 0 ? nullptr : reinterpret_cast<POSITION>(static_cast<std::uintptr_t>(first + 1));
}

// Returns the item in position and moves position on to the next selected one. With items 1 and 4
// selected the positions run 2, 5, null and the calls return 1, then 4. The following item is
// looked up before returning, so the caller may deselect the returned one.
int CListCtrl::GetNextSelectedItem(POSITION& position) const {
  const int current = static_cast<int>(reinterpret_cast<std::uintptr_t>(position)) - 1;
  const int next = GetNextItem(current, LVNI_SELECTED);
  position = next < 0 ? nullptr : reinterpret_cast<POSITION>(static_cast<std::uintptr_t>(next + 1));
  return current;
}

// The search begins after start, so -1 covers the whole list. When both flags are given, an item
// must be selected and focused.
int CListCtrl::GetNextItem(int start, int flags) const {
  for (int i = std::max(0, start + 1); i < GetItemCount(); ++i) {
    if (flags == LVNI_ALL) return i;
    if ((flags & LVNI_SELECTED) && !(items_[i].state & LVIS_SELECTED)) continue;
    if ((flags & LVNI_FOCUSED) && !(items_[i].state & LVIS_FOCUSED)) continue;
    return i;
  }
  return -1;
}

int CListCtrl::IconColumns() const {
  CRect client;
  GetClientRect(&client);
  // Both limits guard divisions: the spacing here, and the column count in IconCell and
  // EnsureVisible. A width of 250 with spacing 75 gives 3 columns.
  return std::max<int>(1, client.Width() / std::max<LONG>(1, iconSpacing_.cx));
}

// Items fill the grid row by row. With 3 columns, item 7 sits in column 1 of row 2; with topIndex_
// 1 it is drawn one spacing below the top.
CRect CListCtrl::IconCell(int item) const {
  const int columns = IconColumns();
  const int x = (item % columns) * iconSpacing_.cx;
  const int y = (item / columns) * iconSpacing_.cy - topIndex_ * iconSpacing_.cy;
  return CRect(x, y, x + iconSpacing_.cx, y + iconSpacing_.cy);
}

// The rectangle is in client coordinates and may lie outside the visible area when the item is
// scrolled away. An unknown code gives the whole item.
BOOL CListCtrl::GetItemRect(int item, LPRECT rect, UINT code) const {
  if (item < 0 || item >= GetItemCount() || !rect) return FALSE;
  if (!IsReportView()) {
    const CRect cell = IconCell(item);
    int cx = 32, cy = 32;
    if (normalImages_) normalImages_->GetIconSize(cx, cy);
    // Centres the image in its cell: 32 pixels in a cell of 75 start 21 from its left edge.
    const int iconLeft = cell.left + (cell.Width() - cx) / 2;
    switch (code) {
      case LVIR_ICON: *rect = CRect(iconLeft, cell.top + 2, iconLeft + cx, cell.top + 2 + cy); break;
      case LVIR_LABEL: *rect = CRect(cell.left, cell.top + 4 + cy, cell.right, cell.bottom); break;
      default: *rect = cell; break;
    }
    return TRUE;
  }
  // With the 20-pixel header, 18-pixel rows and top item 3, item 5 starts at 20 + 2 * 18 = 56.
  const int top = HeaderHeight() + (item - topIndex_) * RowHeight();
  const int left = -scrollX_;
  switch (code) {
    case LVIR_ICON: *rect = CRect(left, top, left + (smallImages_ ? RowHeight() : 0), top + RowHeight()); break;
    case LVIR_LABEL: *rect = CRect(left, top, left + GetColumnWidth(0), top + RowHeight()); break;
    default: *rect = CRect(left, top, left + header_.TotalWidth(), top + RowHeight()); break;
  }
  return TRUE;
}

BOOL CListCtrl::GetSubItemRect(int item, int subItem, int area, CRect& rect) const {
  // Column 0 is accepted even when the header has no columns.
  if (!IsReportView() || subItem < 0 || subItem >= std::max(1, ColumnCount())) return FALSE;
  if (!GetItemRect(item, &rect, LVIR_BOUNDS)) return FALSE;
  if (subItem == 0 && area == LVIR_BOUNDS) return TRUE;  // the whole row, as the list answers
  // Vertical bounds come from the row; the header gives the offset before scrolling, so scrollX_
  // is taken off here.
  rect.left = -scrollX_ + header_.ItemLeft(subItem);
  rect.right = rect.left + GetColumnWidth(subItem);
  return TRUE;
}

// Fills info with the item and column under the point, whatever the full-row setting; HitTest
// narrows the answer. The fields are reset first so that a miss leaves no old values. In the icon
// views the subitem is 0.
int CListCtrl::SubItemHitTest(LPLVHITTESTINFO info) const {
  if (!info) return -1;
  info->iItem = -1;
  info->iSubItem = 0;
  info->flags = LVHT_NOWHERE;
  const CPoint p(info->pt);
  for (int i = 0; i < GetItemCount(); ++i) {
    CRect bounds;
    GetItemRect(i, &bounds, LVIR_BOUNDS);
    if (!bounds.PtInRect(p)) continue;
    if (!IsReportView()) {
      info->iItem = i;
      info->flags = LVHT_ONITEM;
      return i;
    }
    for (int c = 0; c < ColumnCount(); ++c) {
      CRect cell;
      GetSubItemRect(i, c, LVIR_LABEL, cell);
      if (!cell.PtInRect(p)) continue;
      info->iItem = i;
      info->iSubItem = c;
      info->flags = LVHT_ONITEMLABEL;
      return i;
    }
  }
  return -1;
}

int CListCtrl::HitTest(LVHITTESTINFO* info) const {
  const int item = SubItemHitTest(info);
  // Without full-row select only the first column belongs to the item.
  if (item >= 0 && IsReportView() && info->iSubItem > 0 && !(listExStyle_ & LVS_EX_FULLROWSELECT)) {
    info->iItem = -1;
    info->flags = LVHT_NOWHERE;
    return -1;
  }
  return item;
}

int CListCtrl::HitTest(CPoint point, UINT* flags) const {
  LVHITTESTINFO info;
  info.pt = point;
  const int item = HitTest(&info);
  if (flags) *flags = info.flags;
  return item;
}

// Counts whole rows only: a height of 200 less the 20-pixel header gives 10 rows of 18. The result
// is at least 1, even in a window too small for a row.
int CListCtrl::GetCountPerPage() const {
  CRect client;
  GetClientRect(&client);
  if (!IsReportView()) return std::max(1, IconColumns() * std::max<int>(1, client.Height() / std::max<LONG>(1, iconSpacing_.cy)));
  return std::max(1, (client.Height() - HeaderHeight()) / RowHeight());
}

// Scrolls no further than needed. With 10 rows a page and top 0, row 15 moves the top to 6, so
// rows 6 to 15 show; a row above the top becomes the top. The icon views first turn the item into
// its grid row.
BOOL CListCtrl::EnsureVisible(int item, BOOL) {
  if (item < 0 || item >= GetItemCount()) return FALSE;
  const int perPage = GetCountPerPage();
  const int row = IsReportView() ? item : item / IconColumns();
  const int rowsPerPage = IsReportView() ? perPage : std::max(1, perPage / IconColumns());
  if (row < topIndex_) topIndex_ = row;
  else if (row >= topIndex_ + rowsPerPage) topIndex_ = row - rowsPerPage + 1;
  Invalidate();
  return TRUE;
}

BOOL CListCtrl::Scroll(CSize size) {
  CRect client;
  GetClientRect(&client);
  const int maxX = std::max(0, header_.TotalWidth() - static_cast<int>(client.Width()));
  scrollX_ = std::clamp(scrollX_ + static_cast<int>(size.cx), 0, maxX);
  if (size.cy != 0 && RowHeight() > 0) {
    // The vertical distance is in pixels and rounds towards zero to whole rows: 40 pixels at 18 a
    // row move 2, and less than one row moves nothing.
    const int rows = static_cast<int>(size.cy) / RowHeight();
    topIndex_ = std::clamp(topIndex_ + rows, 0, std::max(0, GetItemCount() - 1));
  }
  // The header must follow the new scrollX_ to stay above its columns.
  LayoutHeader();
  Invalidate();
  return TRUE;
}

// An estimate of 7 pixels a character; no font is measured.
int CListCtrl::GetStringWidth(LPCTSTR text) const { return text ? static_cast<int>(std::wcslen(text)) * 7 : 0; }

DWORD CListCtrl::SetExtendedStyle(DWORD style) {
  Invalidate();
  return std::exchange(listExStyle_, style);
}

// Keeps the pointer only, so the image list must outlive its use here, and returns the one it
// replaces. Any value other than normal or small selects the state images.
CImageList* CListCtrl::SetImageList(CImageList* images, int which) {
  CImageList** slot = which == LVSIL_NORMAL ? &normalImages_ : which == LVSIL_SMALL ? &smallImages_ : &stateImages_;
  Invalidate();
  return std::exchange(*slot, images);
}

CImageList* CListCtrl::GetImageList(int which) const {
  return which == LVSIL_NORMAL ? normalImages_ : which == LVSIL_SMALL ? smallImages_ : stateImages_;
}

// Returns the old spacing with the width in the low word and the height in the high word. If
// either value is zero or less, the spacing stays unchanged.
DWORD CListCtrl::SetIconSpacing(int cx, int cy) {
  const DWORD old = MAKELONG(static_cast<WORD>(iconSpacing_.cx), static_cast<WORD>(iconSpacing_.cy));
  if (cx > 0 && cy > 0) iconSpacing_ = CSize(cx, cy);
  Invalidate();
  return old;
}

// Icon positions follow from the index at each use, so a repaint is all that is needed.
BOOL CListCtrl::Arrange(UINT) {
  Invalidate();
  return TRUE;
}

BOOL CListCtrl::GetItemPosition(int item, LPPOINT point) const {
  CRect r;
  if (!point || !GetItemRect(item, &r, LVIR_BOUNDS)) return FALSE;
  *point = r.TopLeft();
  return TRUE;
}

// Deselects the others before selecting the item, so the owner hears of the losses first. With -1
// the selection is cleared, while focus and mark stay where they are.
void CListCtrl::SelectOnly(int item) {
  for (int i = 0; i < GetItemCount(); ++i)
    if (i != item && (items_[i].state & LVIS_SELECTED)) ChangeState(i, 0, LVIS_SELECTED);
  if (item >= 0) {
    ChangeState(item, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    selectionMark_ = item;
  }
}

void CListCtrl::NotifyActivate(UINT code, int item, int subItem, CPoint point) {
  NMITEMACTIVATE info;
  info.iItem = item;
  info.iSubItem = subItem;
  info.ptAction = point;
  NotifyParent(info.hdr, code);
}

void CListCtrl::OnLButtonDown(UINT, CPoint point) {
  SetFocus();
  LVHITTESTINFO info;
  info.pt = point;
  const int item = HitTest(&info);
  LVHITTESTINFO cell;
  cell.pt = point;
  // Two hit tests are needed: the first decides what gets selected, the second which cell was
  // clicked. Without full-row select, a click in column 2 clears the selection but still reports
  // that row and column.
  SubItemHitTest(&cell);
  // Selection changes before NM_CLICK, so a handler that reads it sees the new one.
  SelectOnly(item);
  NotifyActivate(NM_CLICK, item >= 0 ? item : cell.iItem, cell.iSubItem, point);
}

// Leaves the selection alone and reports any cell of a row. Activation follows the double click
// only when a row was hit.
void CListCtrl::OnLButtonDblClk(UINT, CPoint point) {
  LVHITTESTINFO cell;
  cell.pt = point;
  const int item = SubItemHitTest(&cell);
  NotifyActivate(NM_DBLCLK, item, cell.iSubItem, point);
  if (item >= 0) NotifyActivate(LVN_ITEMACTIVATE, item, cell.iSubItem, point);
}

void CListCtrl::OnKeyDown(UINT ch, UINT, UINT) {
  NMLVKEYDOWN key;
  key.wVKey = static_cast<WORD>(ch);
  NotifyParent(key.hdr, LVN_KEYDOWN);
  // Checked after the notification, which goes out for an empty list too and whose handler may
  // change the items.
  if (items_.empty()) return;
  // Without a focused item this is -1, so Down, Up and Home go to item 0 and End to the last.
  const int current = GetNextItem(-1, LVNI_FOCUSED);
  int next = current;
  switch (ch) {
    case VK_DOWN: next = std::min(GetItemCount() - 1, current + 1); break;
    case VK_UP: next = std::max(0, current - 1); break;
    case VK_HOME: next = 0; break;
    case VK_END: next = GetItemCount() - 1; break;
    default: return;
  }
  // At either end the target equals the current item, so nothing is selected or scrolled again.
  if (next != current || current < 0) {
    SelectOnly(std::max(0, next));
    EnsureVisible(std::max(0, next), FALSE);
  }
}

BOOL CListCtrl::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  // The base class gets the message first, and what it handles goes no further.
  if (CWnd::OnNotify(wParam, lParam, result)) return TRUE;
  auto* header = reinterpret_cast<NMHEADER*>(lParam);
  // A click on a column header reaches the list's owner as a column click.
  if (header && header->hdr.hwndFrom == header_.m_hWnd &&
      (header->hdr.code == HDN_ITEMCLICKW || header->hdr.code == HDN_ITEMCLICKA)) {
    // The column goes into iSubItem, and iItem is -1 because no row is involved.
    NMLISTVIEW info;
    info.iItem = -1;
    info.iSubItem = header->iItem;
    NotifyParent(info.hdr, LVN_COLUMNCLICK);
    return TRUE;
  }
  return FALSE;
}

// Appends a text picture of the list: counts, headings with widths in report view, then one line a
// row with "> " before selected ones. The other views show only the label and, when set, the image
// index.
void CListCtrl::DescribeState(std::wstring& out, const std::wstring& indent) const {
  out += L" " + std::to_wstring(ColumnCount()) + L" columns, " + std::to_wstring(GetItemCount()) + L" rows";
  if (selectionMark_ >= 0) out += L", mark " + std::to_wstring(selectionMark_);
  if (IsReportView()) {
    out += L"\n" + indent + L"  # |";
    for (int c = 0; c < ColumnCount(); ++c)
      out += L" " + header_.ItemAt(c)->text + L" (" + std::to_wstring(GetColumnWidth(c)) + L") |";
  }
  const int columns = IsReportView() ? std::max(1, ColumnCount()) : 1;
  for (int i = 0; i < GetItemCount(); ++i) {
    out += L"\n" + indent + ((items_[i].state & LVIS_SELECTED) ? L"> " : L"  ") + std::to_wstring(i) + L" |";
    for (int c = 0; c < columns; ++c) out += L" " + GetItemText(i, c).str() + L" |";
    if (!IsReportView() && items_[i].image >= 0) out += L" image " + std::to_wstring(items_[i].image);
  }
}

void CListCtrl::DrawHeadless(CDC& dc) {
  CRect client;
  GetClientRect(&client);
  dc.FillSolidRect(&client, RGB(255, 255, 255));
  const bool grid = (listExStyle_ & LVS_EX_GRIDLINES) != 0;
  CPen gridPen(PS_SOLID, 1, RGB(220, 220, 220));
  CPen* oldPen = dc.SelectObject(&gridPen);
  for (int i = 0; i < GetItemCount(); ++i) {
    CRect bounds;
    GetItemRect(i, &bounds, LVIR_BOUNDS);
    // Only rows wholly above or below the visible area are skipped; partly visible ones are drawn.
    if (bounds.bottom < HeaderHeight() || bounds.top > client.bottom) continue;
    const bool selected = (items_[i].state & LVIS_SELECTED) != 0;
    if (!IsReportView()) {
      CRect icon, label;
      GetItemRect(i, &icon, LVIR_ICON);
      GetItemRect(i, &label, LVIR_LABEL);
      if (selected) dc.FillSolidRect(&bounds, RGB(204, 232, 255));
      // An item with image -1 draws no picture, just its label.
      if (normalImages_) normalImages_->Draw(&dc, items_[i].image, icon.TopLeft(), ILD_NORMAL);
      dc.SetTextColor(RGB(0, 0, 0));
      dc.DrawText(GetItemText(i, 0), &label, DT_CENTER | DT_SINGLELINE);
      continue;
    }
    if (selected) {
      CRect highlight = bounds;
      // Without full-row select the highlight shrinks to the first column, matching where HitTest
      // finds the item.
      if (!(listExStyle_ & LVS_EX_FULLROWSELECT)) GetSubItemRect(i, 0, LVIR_LABEL, highlight);
      dc.FillSolidRect(&highlight, RGB(0, 120, 215));
    }
    for (int c = 0; c < ColumnCount(); ++c) {
      CRect cell;
      GetSubItemRect(i, c, LVIR_LABEL, cell);
      const bool inverted = selected && (c == 0 || (listExStyle_ & LVS_EX_FULLROWSELECT));
      dc.SetTextColor(inverted ? RGB(255, 255, 255) : RGB(0, 0, 0));
      CRect text = cell;
      text.DeflateRect(4, 0);
      dc.DrawText(GetItemText(i, c), &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
      if (grid) {
        // Grid lines run along the last pixel inside the cell, so they do not spill into the next
        // one.
        dc.MoveTo(cell.right - 1, cell.top);
        dc.LineTo(cell.right - 1, cell.bottom);
      }
    }
    if (grid) {
      dc.MoveTo(bounds.left, bounds.bottom - 1);
      dc.LineTo(bounds.right, bounds.bottom - 1);
    }
  }
  // The old pen goes back before gridPen is destroyed at the end of the method.
  dc.SelectObject(oldPen);
  CBrush frame(RGB(130, 135, 144));
  // The frame is drawn last so that rows reaching the edge do not cover it.
  dc.FrameRect(&client, &frame);
}
