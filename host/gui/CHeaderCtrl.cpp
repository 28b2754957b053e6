// CHeaderCtrl.cpp: header items and the notifications of a border drag.
#include "host/gui/CHeaderCtrl.h"

#include <algorithm>
#include <cwchar>

#include "host/gui/CDC.h"

// Keeps the header's columns in a vector where position is the column index, and works out all
// geometry by summing widths. Inserting and SetItem take just the fields named in the caller's
// mask and clamp widths to zero or more; an insert index outside the range appends. A border drag
// goes to the parent through Notify and ends in SetItem, which repaints both the header and its
// owner.
int CHeaderCtrl::InsertItem(int index, HDITEM* item) {
  if (!item) return -1;
  if (index < 0 || index > GetItemCount()) index = GetItemCount();
  Item added;
  if (item->mask & HDI_TEXT) added.text = item->pszText ? item->pszText : L"";
  if (item->mask & HDI_WIDTH) added.width = std::max(0, item->cxy);
  if (item->mask & HDI_FORMAT) added.format = item->fmt;
  if (item->mask & HDI_LPARAM) added.data = item->lParam;
  items_.insert(items_.begin() + index, added);
  Invalidate();
  return index;
}

BOOL CHeaderCtrl::DeleteItem(int index) {
  if (index < 0 || index >= GetItemCount()) return FALSE;
  items_.erase(items_.begin() + index);
  Invalidate();
  return TRUE;
}

// The pointer leads into items_, so it must not be kept across an insert or a delete.
const CHeaderCtrl::Item* CHeaderCtrl::ItemAt(int index) const {
  return index >= 0 && index < GetItemCount() ? &items_[index] : nullptr;
}

BOOL CHeaderCtrl::GetItem(int index, HDITEM* item) const {
  const Item* found = ItemAt(index);
  if (!found || !item) return FALSE;
  if (item->mask & HDI_WIDTH) item->cxy = found->width;
  if (item->mask & HDI_FORMAT) item->fmt = found->format;
  if (item->mask & HDI_LPARAM) item->lParam = found->data;
  if ((item->mask & HDI_TEXT) && item->pszText && item->cchTextMax > 0) {
    // One place is kept for the terminator: with cchTextMax 5, "Header" comes back as "Head".
    const size_t n = std::min(found->text.size(), static_cast<size_t>(item->cchTextMax - 1));
    std::wmemcpy(item->pszText, found->text.data(), n);
    item->pszText[n] = L'\0';
  }
  return TRUE;
}

BOOL CHeaderCtrl::SetItem(int index, HDITEM* item) {
  if (index < 0 || index >= GetItemCount() || !item) return FALSE;
  Item& target = items_[index];
  if (item->mask & HDI_TEXT) target.text = item->pszText ? item->pszText : L"";
  if (item->mask & HDI_WIDTH) target.width = std::max(0, item->cxy);
  if (item->mask & HDI_FORMAT) target.format = item->fmt;
  if (item->mask & HDI_LPARAM) target.data = item->lParam;
  Invalidate();
  // The owner lays out its cells by these widths, so it has to repaint as well.
  if (CWnd* owner = GetOwner()) owner->Invalidate();
  return TRUE;
}

// Stops at the last item, so an index past the end gives the full width, which TotalWidth relies
// on. Widths 60, 80 and 100 give 140 for index 2.
int CHeaderCtrl::ItemLeft(int index) const {
  int left = 0;
  for (int i = 0; i < index && i < GetItemCount(); ++i) left += items_[i].width;
  return left;
}

int CHeaderCtrl::TotalWidth() const { return ItemLeft(GetItemCount()); }

BOOL CHeaderCtrl::GetItemRect(int index, LPRECT rect) const {
  if (index < 0 || index >= GetItemCount() || !rect) return FALSE;
  CRect client;
  GetClientRect(&client);
  const int left = ItemLeft(index);
  *rect = CRect(left, 0, left + items_[index].width, client.bottom);
  return TRUE;
}

LRESULT CHeaderCtrl::Notify(UINT code, int index, HDITEM* item) {
  NMHEADER header;
  header.iItem = index;
  header.pitem = item;
  return NotifyParent(header.hdr, code);
}

BOOL CHeaderCtrl::DragBorder(int index, int newWidth) {
  if (index < 0 || index >= GetItemCount()) return FALSE;
  HDITEM item;
  item.mask = HDI_WIDTH;
  item.cxy = items_[index].width;
  // A wide-text header sends the wide notifications; a non-zero answer to the first refuses the drag.
  if (Notify(HDN_BEGINTRACKW, index, &item)) return FALSE;
  // The same HDITEM serves the track and end notifications, so both carry the clamped new width.
  item.cxy = std::max(0, newWidth);
  Notify(HDN_TRACKW, index, &item);
  // At the end notification the item still has its old width; the new one is in pitem.
  Notify(HDN_ENDTRACKW, index, &item);
  // A fresh HDITEM is filled from newWidth, so what a handler wrote into pitem does not reach the
  // column. SetItem checks the index again, which matters if a handler deleted columns.
  HDITEM apply;
  apply.mask = HDI_WIDTH;
  apply.cxy = std::max(0, newWidth);
  return SetItem(index, &apply);
}

void CHeaderCtrl::ClickItem(int index) {
  if (index < 0 || index >= GetItemCount()) return;
  Notify(HDN_ITEMCLICKW, index, nullptr);
}

void CHeaderCtrl::DrawHeadless(CDC& dc) {
  CRect client;
  GetClientRect(&client);
  dc.FillSolidRect(&client, RGB(240, 240, 240));
  CBrush line(RGB(190, 190, 190));
  for (int i = 0; i < GetItemCount(); ++i) {
    CRect r;
    GetItemRect(i, &r);
    dc.FrameRect(&r, &line);
    r.DeflateRect(3, 0);
    dc.SetTextColor(RGB(0, 0, 0));
    dc.DrawText(CString(items_[i].text), &r, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  }
}
