// CComboBox.h: the combo box — an item list with a selection, dropped open or closed, and for the
// drop-down style an edit text of its own (the window text).
#pragma once

#include <vector>

#include "host/gui/CWnd.h"

constexpr int CB_ERR = -1;

class CComboBox : public CWnd {
 public:
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(nullptr, L"", style, rect, parent, id);
  }
  int AddString(LPCTSTR text);
  int InsertString(int index, LPCTSTR text);
  int DeleteString(UINT index);  // the number of items left, or CB_ERR
  void ResetContent();
  int GetCount() const { return static_cast<int>(items_.size()); }
  int GetCurSel() const { return selection_; }
  int SetCurSel(int index);  // -1 clears; CB_ERR for other indices out of range
  int GetLBText(int index, LPTSTR buffer) const;
  void GetLBText(int index, CString& text) const;
  int GetLBTextLen(int index) const;
  int FindString(int startAfter, LPCTSTR prefix) const;      // case-insensitive prefix
  int FindStringExact(int startAfter, LPCTSTR text) const;  // case-insensitive whole text
  int SelectString(int startAfter, LPCTSTR prefix);
  int SetItemData(int index, DWORD_PTR data);
  DWORD_PTR GetItemData(int index) const;
  void ShowDropDown(BOOL show = TRUE);
  BOOL GetDroppedState() const { return dropped_; }
  BOOL SetMinVisibleItems(int count);
  int GetMinVisibleItems() const { return minVisible_; }
  // The rectangle of the open list: below the box, as tall as its visible items.
  void GetDroppedControlRect(LPRECT rect) const;
  int GetItemHeight(int = 0) const { return kItemHeight; }
  BOOL SetEditSel(int start, int end);
  BOOL LimitText(int max);
  bool IsDropDownList() const { return (GetStyle() & CBS_TYPEMASK) == CBS_DROPDOWNLIST; }

  // What picking an item with the mouse in the open list does: open, select, close, with notifications.
  void PickItem(int index);

  const wchar_t* KindName() const override { return L"combo"; }
  void DescribeState(std::wstring& out, const std::wstring& indent) const override;
  void DrawHeadless(CDC& dc) override;

  static constexpr int kItemHeight = 16;

 protected:
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void CopyKindState(const CWnd& from) override;
  void OnLButtonDown(UINT flags, CPoint point) override;
  void OnKeyDown(UINT ch, UINT repeat, UINT flags) override;
  void OnChar(UINT ch, UINT repeat, UINT flags) override;
  void OnSetFocus(CWnd* oldWnd) override;
  void OnKillFocus(CWnd* newWnd) override;
  UINT OnGetDlgCode() override;

 private:
  struct Item {
    std::wstring text;
    DWORD_PTR data = 0;
  };
  void ShowSelectionText();
  void MoveSelection(int delta);
  void CloseUp(bool accepted);
  std::vector<Item> items_;
  int selection_ = -1;
  bool dropped_ = false;
  bool editSelectAll_ = false;
  int minVisible_ = 30;
  int limit_ = 0;
};
