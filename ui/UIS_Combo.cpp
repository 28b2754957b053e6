// UIS_Combo.cpp: filling, clearing and reading a combo box's list.
#include "ui/UIS_Combo.h"

#include <algorithm>

// Moves strings between arrays and a combo box's list. The visible height follows the whole count,
// earlier items included: 0 gives 1, 7 gives 7, 25 gives 10.
void ComboFill(CComboBox& combo, const CStringArray& items) {
  for (int i = 0; i < items.GetSize(); ++i) combo.AddString(items[i]);
  combo.SetMinVisibleItems(std::clamp(combo.GetCount(), 1, 10));
}

void ComboClear(CComboBox& combo) {
  while (combo.GetCount() > 0) combo.DeleteString(0);
}

CStringArray ComboItems(const CComboBox& combo) {
  CStringArray items;
  for (int i = 0; i < combo.GetCount(); ++i) {
    CString text;
    combo.GetLBText(i, text);
    items.Add(text);
  }
  return items;
}
