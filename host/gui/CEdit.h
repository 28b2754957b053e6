// CEdit.h: the edit control — text with a selection and a caret, a text limit, read-only and number-only
// styles, and the keyboard editing of a single-line (or multi-line) box.
#pragma once

#include "host/gui/CWnd.h"

class CEdit : public CWnd {
 public:
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(nullptr, L"", style, rect, parent, id);
  }
  // start -1 removes the selection (the caret stays); end -1 means the end of the text.
  void SetSel(int start, int end, BOOL noScroll = FALSE);
  void SetSel(DWORD selection, BOOL noScroll = FALSE) { SetSel(LOWORD(selection), HIWORD(selection), noScroll); }
  void GetSel(int& start, int& end) const;
  DWORD GetSel() const;
  int GetCaretIndex() const { return caret_; }
  void ReplaceSel(LPCTSTR text, BOOL canUndo = FALSE);
  void Clear();
  void SetLimitText(UINT max);
  void LimitText(int max = 0) { SetLimitText(static_cast<UINT>(max)); }
  UINT GetLimitText() const { return limit_; }
  BOOL SetReadOnly(BOOL readOnly = TRUE);
  int LineLength(int = -1) const { return GetWindowTextLength(); }

  const wchar_t* KindName() const override { return L"edit"; }
  void DescribeState(std::wstring& out, const std::wstring& indent) const override;
  void DrawHeadless(CDC& dc) override;

 protected:
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void CopyKindState(const CWnd& from) override {
    if (const auto* edit = dynamic_cast<const CEdit*>(&from)) anchor_ = edit->anchor_, caret_ = edit->caret_, limit_ = edit->limit_;
  }
  void OnKeyDown(UINT ch, UINT repeat, UINT flags) override;
  void OnChar(UINT ch, UINT repeat, UINT flags) override;
  void OnLButtonDown(UINT flags, CPoint point) override;
  void OnSetFocus(CWnd* oldWnd) override;
  void OnKillFocus(CWnd* newWnd) override;
  UINT OnGetDlgCode() override;

 private:
  // Replaces [from, to) by text as the user's typing does: limit, notifications, caret after the insert.
  bool Edit(int from, int to, const std::wstring& text);
  bool IsReadOnly() const { return (GetStyle() & ES_READONLY) != 0; }
  int anchor_ = 0;
  int caret_ = 0;
  UINT limit_ = 30000;
};
