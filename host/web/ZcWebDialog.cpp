// ZcWebDialog.cpp: the dialog's window tree walked control by control (in-place cell editors included,
// as children of their grid), each kind adding the state the page needs to draw and drive it.
#include "host/web/ZcWebDialog.h"

#include "host/gui/CButton.h"
#include "host/gui/CComboBox.h"
#include "host/gui/CDialog.h"
#include "host/gui/CHeaderCtrl.h"
#include "host/gui/CImageList.h"
#include "host/gui/CListCtrl.h"
#include "host/gui/CMFCPropertyGridCtrl.h"
#include "host/web/ZcWebJson.h"
#include "host/web/ZcWebPictures.h"

namespace {

// Serialises an open dialog into one JSON string, appending to a shared output string instead of
// building a tree. The top-level function writes the dialog's own size and caption, then a
// recursive walk adds the visible controls other than list headers to a single flat array. A
// dispatch on the control's class appends the extra state of buttons, combo boxes, lists and
// property grids. The field helpers start with a comma, so they can only follow a member already
// written in the same object.
void field(std::string& out, const char* name, int value) {
  out += ",\"";
  out += name;
  out += "\":";
  out += std::to_string(value);
}

void field(std::string& out, const char* name, const CString& value) {
  out += ",\"";
  out += name;
  out += "\":";
  zcwebAppendString(out, std::wstring_view(value.GetString()));
}

void listState(std::string& out, const CListCtrl& list) {
  out += ",\"columns\":[";
  for (int c = 0; c < list.ColumnCount(); ++c) {
    // Zeroed so that a title GetColumn leaves unset is written as an empty string; cchTextMax must
    // match the array's length.
    wchar_t title[256] = {};
    LVCOLUMN column;
    column.mask = LVCF_TEXT;
    column.pszText = title;
    column.cchTextMax = 256;
    list.GetColumn(c, &column);
    out += c ? ",{\"title\":" : "{\"title\":";
    zcwebAppendString(out, std::wstring_view(title));
    field(out, "width", list.GetColumnWidth(c));
    out += "}";
  }
  out += "],\"rows\":[";
  // A list without columns still gets one cell per row, holding the item's text for column 0.
  const int columns = std::max(1, list.ColumnCount());
  for (int r = 0; r < list.GetItemCount(); ++r) {
    out += r ? ",[" : "[";
    for (int c = 0; c < columns; ++c) {
      if (c) out += ",";
      zcwebAppendString(out, std::wstring_view(list.GetItemText(r, c).GetString()));
    }
    out += "]";
  }
  out += "],\"selected\":[";
  bool first = true;
  for (int r = 0; r < list.GetItemCount(); ++r) {
    if (!(list.GetItemState(r, LVIS_SELECTED) & LVIS_SELECTED)) continue;
    out += first ? "" : ",";
    out += std::to_string(r);
    first = false;
  }
  out += "]";
  if (!list.IsReportView()) {  // the drawing browser: each item's preview from the image list
    const CImageList* images = list.GetImageList(LVSIL_NORMAL);
    out += ",\"images\":[";
    for (int r = 0; r < list.GetItemCount(); ++r) {
      const CBitmap* image = images ? images->Image(list.GetItemImage(r)) : nullptr;
      if (r) out += ",";
      // An item without a picture gets an empty string, so images[r] still belongs to rows[r].
      zcwebAppendString(out, image ? zcwebBitmapDataUrl(*image) : std::string());
    }
    out += "]";
  }
  field(out, "rowHeight", list.RowHeight());
  field(out, "headerHeight", list.IsReportView() ? list.HeaderHeight() : 0);
}

void propertyState(std::string& out, CMFCPropertyGridProperty& p) {
  out += "{\"name\":";
  zcwebAppendString(out, std::wstring_view(p.GetName()));
  if (p.IsGroup()) {
    out += ",\"group\":true,\"items\":[";
    for (int i = 0; i < p.GetSubItemsCount(); ++i) {
      if (i) out += ",";
      propertyState(out, *p.GetSubItem(i));
    }
    out += "]";
  } else {
    field(out, "value", p.FormatProperty());
    out += ",\"options\":[";
    for (int i = 0; i < p.GetOptionCount(); ++i) {
      if (i) out += ",";
      zcwebAppendString(out, std::wstring_view(p.GetOption(i)));
    }
    out += "]";
    if (!p.IsAllowEdit()) out += ",\"readOnly\":true";
  }
  if (!p.IsEnabled()) out += ",\"disabled\":true";
  out += "}";
}

void kindState(std::string& out, CWnd& control) {
  if (auto* button = dynamic_cast<CButton*>(&control)) {
    // An owner-drawn button gets its picture in addition to the checked state written below.
    if (button->IsOwnerDraw()) {  // drawn by the dialog's code: the page shows its picture
      out += ",\"picture\":";
      zcwebAppendString(out, zcwebWindowDataUrl(control));
    }
    return field(out, "checked", button->GetCheck());
  }
  if (auto* combo = dynamic_cast<CComboBox*>(&control)) {
    out += ",\"items\":[";
    for (int i = 0; i < combo->GetCount(); ++i) {
      CString item;
      combo->GetLBText(i, item);
      if (i) out += ",";
      zcwebAppendString(out, std::wstring_view(item.GetString()));
    }
    out += "]";
    return field(out, "current", combo->GetCurSel());
  }
  if (auto* list = dynamic_cast<CListCtrl*>(&control)) return listState(out, *list);
  if (auto* grid = dynamic_cast<CMFCPropertyGridCtrl*>(&control)) {
    out += ",\"properties\":[";
    for (int i = 0; i < grid->GetPropertyCount(); ++i) {
      if (i) out += ",";
      propertyState(out, *grid->GetProperty(i));
    }
    out += "]";
  }
}

void controls(std::string& out, const CWnd& dialog, const CWnd& parent, bool& first) {
  for (CWnd* child : parent.GetChildren()) {
    // A header is skipped since listState already gives the column titles. The test comes before
    // the recursion, so the children of a skipped window are left out too.
    if (dynamic_cast<CHeaderCtrl*>(child) || !(child->GetStyle() & WS_VISIBLE)) continue;
    CRect r;
    child->GetWindowRect(&r);
    // Converted against the dialog, not the direct parent, so a cell editor inside a grid has
    // coordinates in the same system as the grid.
    dialog.ScreenToClient(&r);
    out += first ? "{\"id\":" : ",{\"id\":";
    first = false;
    out += std::to_string(child->GetDlgCtrlID());
    out += ",\"kind\":";
    zcwebAppendString(out, std::wstring_view(child->KindName()));
    field(out, "x", r.left);
    field(out, "y", r.top);
    field(out, "w", r.Width());
    field(out, "h", r.Height());
    field(out, "text", child->GetWindowTextString());
    if (!child->IsWindowEnabled()) out += ",\"disabled\":true";
    if (CWnd::GetFocus() == child) out += ",\"focus\":true";
    // The array is flat, so this id is what ties a nested control to its owner; its absence means
    // a direct child of the dialog.
    if (child->GetParent() != &dialog) field(out, "parent", child->GetParent()->GetDlgCtrlID());
    kindState(out, *child);
    out += "}";
    // Runs after the closing brace, so children follow their parent as siblings in the array.
    // first is shared by reference: a grid A with editor B, then a button C, gives A, B, C with a
    // comma before B and before C.
    controls(out, dialog, *child, first);
  }
}

}  // namespace

std::string zcwebDialogJson(const CWnd& dialog) {
  CRect client;
  dialog.GetClientRect(&client);
  std::string out = "{\"id\":";
  // A window that is not a CDialog offers no template id here and is written with id 0.
  const auto* d = dynamic_cast<const CDialog*>(&dialog);
  out += std::to_string(d ? d->GetTemplateId() : 0);
  field(out, "caption", dialog.GetWindowTextString());
  field(out, "w", client.Width());
  field(out, "h", client.Height());
  out += ",\"controls\":[";
  bool first = true;
  controls(out, dialog, dialog, first);
  out += "]}";
  return out;
}
