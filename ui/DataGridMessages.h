// DataGridMessages.h: the window messages, registered by name, through which the grid's cell editors
// tell the grid's owner about focus changes and keys.
#pragma once

#include "host/win/WinTypes.h"

struct DataGridMessages {
  UINT setActive;        // "WM_UI_DG_SETACTIVE": wParam the id of the editor to move to
  UINT itemActivated;    // "WM_UI_DGITEM_ACTIVATED": a drop-down got the focus; wParam its id
  UINT checkKill;        // "WM_UI_Check_KILL": a check box lost the focus
  UINT editActivated;    // "WM_UI_EDIT_ACTIVATED": wParam 0 on activation, the edit's id on focus
  UINT editKillFocus;    // "WM_UI_EDIT_KILL_FOCUS": an edit lost the focus or took Enter; wParam its id
  UINT editEscape;       // "WM_UI_EDIT_VK_ESCAPE": Esc in an edit; wParam its id
  UINT comboKillFocus;   // "WM_UI_COMBO_KILL_FOCUS": Enter or Tab in a drop-down
  UINT comboEscape;      // "WM_UI_COMBO_VK_ESCAPE": Esc in a drop-down
  UINT colSelChanged;    // "WM_UI_ColSel_SelChanged": a colour button's dialog closed
  UINT colSelKill;       // "WM_UI_ColSel_KILL": a colour button lost the focus
};

// The numbers, registered with the window system on first use (the module asks once at load).
const DataGridMessages& DataGridMsg();
