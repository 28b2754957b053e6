// UIS_Combo.h: the plain combo boxes and edit-browse boxes of the repository dialog, and the three list
// functions that work on any combo box.
#pragma once

#include "host/gui/CComboBox.h"
#include "host/gui/CMFCEditBrowseCtrl.h"
#include "host/win/CStringArray.h"

class UIS_Combo : public CComboBox {};

// An edit box with a browse button that picks a file.
class UI_Edit_FileSelector : public CMFCEditBrowseCtrl {};

// Appends the items in order and lets the open list show them, at most ten at a time.
void ComboFill(CComboBox& combo, const CStringArray& items);
void ComboClear(CComboBox& combo);
CStringArray ComboItems(const CComboBox& combo);
