// CListCtrl.h: the list control — report view (columns in a header, items with sub-items, selection,
// full-row select, grid lines, hit testing, item and sub-item rectangles, scrolling) and icon view.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/gui/CHeaderCtrl.h"
#include "host/gui/CWnd.h"

// Declares a list control that keeps its rows in a vector of items and its columns in an embedded
// header control, so the column count is whatever the header holds. The view type is read from the
// window style on each call of IsReportView and is not stored separately. Vertical scrolling is
// held as the index of the top item, horizontal scrolling as an offset beside it. Rows, columns
// and sub-items are addressed by int, with -1 as the starting value where no row applies.
class CImageList;

constexpr int LVCFMT_LEFT = 0;
constexpr int LVCFMT_RIGHT = 1;
constexpr int LVCFMT_CENTER = 2;
constexpr UINT LVCF_FMT = 0x1;
constexpr UINT LVCF_WIDTH = 0x2;
constexpr UINT LVCF_TEXT = 0x4;
constexpr UINT LVCF_SUBITEM = 0x8;
constexpr UINT LVIF_TEXT = 0x1;
constexpr UINT LVIF_IMAGE = 0x2;
constexpr UINT LVIF_PARAM = 0x4;
constexpr UINT LVIF_STATE = 0x8;
constexpr UINT LVIS_FOCUSED = 0x1;
constexpr UINT LVIS_SELECTED = 0x2;
constexpr int LVNI_ALL = 0x0;
constexpr int LVNI_FOCUSED = 0x1;
constexpr int LVNI_SELECTED = 0x2;
constexpr int LVIR_BOUNDS = 0;
constexpr int LVIR_ICON = 1;
constexpr int LVIR_LABEL = 2;
constexpr int LVSIL_NORMAL = 0;
constexpr int LVSIL_SMALL = 1;
constexpr int LVSIL_STATE = 2;
constexpr UINT LVHT_NOWHERE = 0x1;
constexpr UINT LVHT_ONITEMICON = 0x2;
constexpr UINT LVHT_ONITEMLABEL = 0x4;
// The union is 0x2 | 0x4 = 0x6, so masking hit flags with it gives non-zero for a hit on either
// the icon or the label.
constexpr UINT LVHT_ONITEM = LVHT_ONITEMICON | LVHT_ONITEMLABEL;
constexpr UINT LVA_DEFAULT = 0x0;
// Real widths are not negative, which leaves negative values free as requests. The default width
// of InsertColumn is also -1, so the two cannot be told apart by value.
constexpr int LVSCW_AUTOSIZE = -1;
constexpr int LVSCW_AUTOSIZE_USEHEADER = -2;
constexpr UINT LVIF_ALL = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM | LVIF_STATE;

// By the Win32 convention mask names the fields that count. It starts at 0, so a caller must set
// the LVCF bits for what it fills in or wants back.
struct LVCOLUMN {
  UINT mask = 0;
  int fmt = LVCFMT_LEFT;
  int cx = 0;
  LPWSTR pszText = nullptr;
  int cchTextMax = 0;
  int iSubItem = 0;
};
struct LVITEM {
  UINT mask = 0;
  int iItem = 0;
  int iSubItem = 0;
  UINT state = 0;
  // Names the bits of state that are meant, so one flag can be changed without touching the
  // others: state 0 with stateMask LVIS_SELECTED means deselect and leaves the focus bit alone.
  UINT stateMask = 0;
  // A bare pointer that the structure does not own or free; the caller's buffer has to live as
  // long as the structure is in use.
  LPWSTR pszText = nullptr;
  int cchTextMax = 0;
  int iImage = 0;
  LPARAM lParam = 0;
};
// The caller fills in pt and the hit test reports through the other fields; iItem starts at -1,
// the value for no item.
struct LVHITTESTINFO {
  POINT pt{};
  UINT flags = 0;
  int iItem = -1;
  int iSubItem = 0;
};
using LPLVHITTESTINFO = LVHITTESTINFO*;
struct NMLISTVIEW {
  // The header stays the first member because notifications travel as an NMHDR pointer in LPARAM,
  // which the receiver casts to the full structure.
  NMHDR hdr;
  int iItem = -1;
  int iSubItem = 0;
  UINT uNewState = 0;
  UINT uOldState = 0;
  UINT uChanged = 0;
  POINT ptAction{};
  LPARAM lParam = 0;
};
using LPNMLISTVIEW = NMLISTVIEW*;
// Repeats the fields of NMLISTVIEW in the same order and adds uKeyFlags at the end; keep the
// shared part in step.
struct NMITEMACTIVATE {
  NMHDR hdr;
  int iItem = -1;
  int iSubItem = 0;
  UINT uNewState = 0;
  UINT uOldState = 0;
  UINT uChanged = 0;
  POINT ptAction{};
  LPARAM lParam = 0;
  UINT uKeyFlags = 0;
};
using LPNMITEMACTIVATE = NMITEMACTIVATE*;
struct NMLVKEYDOWN {
  NMHDR hdr;
  WORD wVKey = 0;
  UINT flags = 0;
};

class CListCtrl : public CWnd {
 public:
  CListCtrl();
  ~CListCtrl() override;
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(nullptr, L"", style, rect, parent, id);
  }

  // Columns (the header's items).
  int InsertColumn(int column, LPCTSTR heading, int format = LVCFMT_LEFT, int width = -1, int subItem = -1);
  int InsertColumn(int column, const LVCOLUMN* info);
  BOOL DeleteColumn(int column);
  int GetColumnWidth(int column) const;
  BOOL SetColumnWidth(int column, int width);
  BOOL GetColumn(int column, LVCOLUMN* info) const;
  BOOL SetColumn(int column, const LVCOLUMN* info);
  // Points to a member of this object, so it is valid only while the list lives and must not be
  // deleted.
  CHeaderCtrl* GetHeaderCtrl() { return &header_; }
  int ColumnCount() const { return header_.GetItemCount(); }

  // Items.
  int InsertItem(int index, LPCTSTR text);
  int InsertItem(int index, LPCTSTR text, int image);
  int InsertItem(const LVITEM* item);
  BOOL SetItemText(int item, int subItem, LPCTSTR text);
  CString GetItemText(int item, int subItem) const;
  int GetItemText(int item, int subItem, LPTSTR buffer, int max) const;
  BOOL SetItemData(int item, DWORD_PTR data);
  DWORD_PTR GetItemData(int item) const;
  BOOL SetItem(const LVITEM* item);
  BOOL GetItem(LVITEM* item) const;
  int GetItemImage(int item) const;
  BOOL DeleteItem(int item);
  BOOL DeleteAllItems();
  int GetItemCount() const { return static_cast<int>(items_.size()); }

  // Selection.
  BOOL SetItemState(int item, UINT state, UINT mask);
  UINT GetItemState(int item, UINT mask) const;
  int GetSelectionMark() const { return selectionMark_; }
  int SetSelectionMark(int item);
  UINT GetSelectedCount() const;
  POSITION GetFirstSelectedItemPosition() const;
  // The position is taken by reference and moved on by the call, so a loop starts with
  // GetFirstSelectedItemPosition and runs until the position is null.
  int GetNextSelectedItem(POSITION& position) const;
  int GetNextItem(int start, int flags) const;

  // Geometry.
  BOOL GetItemRect(int item, LPRECT rect, UINT code) const;
  BOOL GetSubItemRect(int item, int subItem, int area, CRect& rect) const;
  int HitTest(CPoint point, UINT* flags = nullptr) const;
  int HitTest(LVHITTESTINFO* info) const;
  int SubItemHitTest(LPLVHITTESTINFO info) const;
  BOOL EnsureVisible(int item, BOOL partialOk);
  BOOL Scroll(CSize size);
  int GetTopIndex() const { return topIndex_; }
  int GetCountPerPage() const;
  int GetScrollX() const { return scrollX_; }
  int GetStringWidth(LPCTSTR text) const;
  // The range is ignored: the whole control is invalidated and the result is TRUE for whatever
  // indexes are passed.
  BOOL RedrawItems(int, int) { Invalidate(); return TRUE; }
  BOOL Update(int) { Invalidate(); return TRUE; }

  DWORD GetExtendedStyle() const { return listExStyle_; }
  DWORD SetExtendedStyle(DWORD style);
  CImageList* SetImageList(CImageList* images, int which);
  CImageList* GetImageList(int which) const;
  DWORD SetIconSpacing(int cx, int cy);
  DWORD SetIconSpacing(CSize size) { return SetIconSpacing(size.cx, size.cy); }
  CSize GetIconSpacing() const { return iconSpacing_; }
  BOOL Arrange(UINT code);
  BOOL GetItemPosition(int item, LPPOINT point) const;
  // The type bits hold a number, not separate flags: report is 1 and list is 3, so testing the
  // report bit alone would take 3 for a report. Hence the mask first, then the comparison.
  bool IsReportView() const { return (GetStyle() & LVS_TYPEMASK) == LVS_REPORT; }

  int HeaderHeight() const;
  int RowHeight() const;

  const wchar_t* KindName() const override { return IsReportView() ? L"list" : L"icons"; }
  void DescribeState(std::wstring& out, const std::wstring& indent) const override;
  void DrawHeadless(CDC& dc) override;

 protected:
  void InitWindowState() override;
  void CopyKindState(const CWnd& from) override;
  void OnLButtonDown(UINT flags, CPoint point) override;
  void OnLButtonDblClk(UINT flags, CPoint point) override;
  void OnKeyDown(UINT ch, UINT repeat, UINT flags) override;
  void OnSize(UINT type, int cx, int cy) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  // Claims arrow keys and characters for the list; otherwise a dialog would use the arrows to move
  // between its controls.
  UINT OnGetDlgCode() override { return DLGC_WANTARROWS | DLGC_WANTCHARS; }

 private:
  struct Item {
    // Each row has its own vector, so nothing in the type ties its length to the number of
    // columns.
    std::vector<std::wstring> texts;
    int image = -1;
    DWORD_PTR data = 0;
    UINT state = 0;
  };
  void LayoutHeader();
  void SelectOnly(int item);
  void ChangeState(int item, UINT state, UINT mask);
  void NotifyActivate(UINT code, int item, int subItem, CPoint point);
  CRect IconCell(int item) const;
  int IconColumns() const;

  CHeaderCtrl header_;
  std::vector<Item> items_;
  int selectionMark_ = -1;
  int topIndex_ = 0;
  int scrollX_ = 0;
  DWORD listExStyle_ = 0;
  // These start null, so code that uses them has to cope with a list that has no images.
  CImageList* normalImages_ = nullptr;
  CImageList* smallImages_ = nullptr;
  CImageList* stateImages_ = nullptr;
  CSize iconSpacing_{80, 100};
};
