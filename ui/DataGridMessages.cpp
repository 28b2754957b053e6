// DataGridMessages.cpp: registering the grid messages by name.
#include "ui/DataGridMessages.h"

#include "host/gui/CWnd.h"

// Registers the names on the first call and keeps the numbers for later ones. Windows gives equal
// names the same number, so sender and receiver agree by text; the values fill the struct by
// position and must follow its member order.
const DataGridMessages& DataGridMsg() {
  static const DataGridMessages messages{
      RegisterWindowMessage(L"WM_UI_DG_SETACTIVE"),      RegisterWindowMessage(L"WM_UI_DGITEM_ACTIVATED"),
      RegisterWindowMessage(L"WM_UI_Check_KILL"),        RegisterWindowMessage(L"WM_UI_EDIT_ACTIVATED"),
      RegisterWindowMessage(L"WM_UI_EDIT_KILL_FOCUS"),   RegisterWindowMessage(L"WM_UI_EDIT_VK_ESCAPE"),
      RegisterWindowMessage(L"WM_UI_COMBO_KILL_FOCUS"),  RegisterWindowMessage(L"WM_UI_COMBO_VK_ESCAPE"),
      RegisterWindowMessage(L"WM_UI_ColSel_SelChanged"), RegisterWindowMessage(L"WM_UI_ColSel_KILL"),
  };
  return messages;
}
