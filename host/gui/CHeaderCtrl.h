// CHeaderCtrl.h: the column header of a report list — items with text and width, and the border drag
// whose start the owner may refuse (HDN_BEGINTRACK answered TRUE) and whose end it is told of.
#pragma once

#include <string>
#include <vector>

#include "host/gui/CWnd.h"

constexpr UINT HDI_WIDTH = 0x0001;
constexpr UINT HDI_TEXT = 0x0002;
constexpr UINT HDI_FORMAT = 0x0004;
constexpr UINT HDI_LPARAM = 0x0008;
constexpr int HDF_LEFT = 0;
constexpr int HDF_RIGHT = 1;
constexpr int HDF_CENTER = 2;

struct HDITEM {
  UINT mask = 0;
  int cxy = 0;
  LPWSTR pszText = nullptr;
  HBITMAP hbm = nullptr;
  int cchTextMax = 0;
  int fmt = 0;
  LPARAM lParam = 0;
  int iImage = 0;
  int iOrder = 0;
};
using LPHDITEM = HDITEM*;

struct NMHEADER {
  NMHDR hdr;
  int iItem = -1;
  int iButton = 0;
  HDITEM* pitem = nullptr;
};
using LPNMHEADER = NMHEADER*;

class CHeaderCtrl : public CWnd {
 public:
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(nullptr, L"", style, rect, parent, id);
  }
  int GetItemCount() const { return static_cast<int>(items_.size()); }
  int InsertItem(int index, HDITEM* item);
  BOOL DeleteItem(int index);
  BOOL GetItem(int index, HDITEM* item) const;
  BOOL SetItem(int index, HDITEM* item);
  BOOL GetItemRect(int index, LPRECT rect) const;
  // Left edge of an item in header coordinates (before horizontal scrolling).
  int ItemLeft(int index) const;
  int TotalWidth() const;

  // A user drag of the item's right border to a new width: begin (refusable), end, then the new width.
  // Answers TRUE when the width changed.
  BOOL DragBorder(int index, int newWidth);
  // A click on an item (HDN_ITEMCLICK).
  void ClickItem(int index);

  const wchar_t* KindName() const override { return L"header"; }
  void DrawHeadless(CDC& dc) override;

  struct Item {
    std::wstring text;
    int width = 0;
    int format = HDF_LEFT;
    LPARAM data = 0;
  };
  const Item* ItemAt(int index) const;

 private:
  LRESULT Notify(UINT code, int index, HDITEM* item);
  std::vector<Item> items_;
};
