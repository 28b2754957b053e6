// CStatic.h: a static text control — a label that shows its window text and takes no input.
#pragma once

#include "host/gui/CWnd.h"

class CStatic : public CWnd {
 public:
  BOOL Create(LPCTSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id = 0xFFFF) {
    return CWnd::Create(nullptr, text, style, rect, parent, id);
  }
  const wchar_t* KindName() const override { return L"static"; }
  void DrawHeadless(CDC& dc) override;
};
