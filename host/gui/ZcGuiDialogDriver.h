// ZcGuiDialogDriver.h: the dialog driver — a dialog as text (caption, every control by id with its text
// and state, lists as tables, property grids as trees) and the dialog actions of the input protocol,
// each performed with the messages a mouse or keyboard would send:
//   click ID [ROW COL | header COL | NAME]   dblclick ID ROW COL   edit ID TEXT   cell ID ROW COL TEXT   key ID KEY
//   check ID   select ID ITEM   prop ID NAME VALUE   show   close
// and, for layout work: drag ID COL WIDTH (a header border), resize W H, picture FILE.png.
// NAME may be given in double quotes; the last argument is the rest of the line.
#pragma once

#include <string>

class CWnd;
class CDialog;

std::wstring ZcGuiDescribeDialog(const CWnd& dialog);
// Performs one action line; false with the reason when it is not an action or cannot be done.
bool ZcGuiPerformDialogAction(CDialog& dialog, const std::wstring& line, std::wstring& error);
// The virtual key of a key name (LEFT, RIGHT, UP, DOWN, ENTER, ESC, TAB, DELETE, BACK, HOME, END,
// SPACE, F2, F4) or of a single character, and the character the key types (0 for none).
bool ZcGuiKeyFromName(const std::wstring& name, unsigned& vk, wchar_t& ch);
