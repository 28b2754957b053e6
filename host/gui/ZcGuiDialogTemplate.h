// ZcGuiDialogTemplate.h: dialog templates — a small RC-like text the module embeds as resources of type
// "dialogs" named by the dialog id — parsed into the dialog's caption, size, font and controls.
//
//   # comment
//   DIALOG 8003 0 0 420 300 "Grades"         id, x, y, width, height (pixels), caption
//   FONT 8 "MS Shell Dlg"                    point size, face (optional)
//   STYLE resize                             dialog style words (optional): resize, nosysmenu
//   CONTROL list 8006 7 7 400 200 "" report,fullrow,gridlines
//   CONTROL button 1 300 270 50 14 "OK" default
//
// Control kinds: static button check radio group ownerdraw edit combo list propgrid browse.
// Style words (comma-separated, optional): hidden disabled notab group border vscroll hscroll
// default manual multiline readonly number password wantreturn dropdown dropdownlist simple sort
// report icon smallicon listview singlesel showselalways noheader fullrow gridlines center right.
// Captions are in double quotes with \" \\ \n escapes.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/gui/ZcGuiWinDefs.h"

struct ZcGuiControlTemplate {
  std::wstring kind;
  int id = 0;
  CRect rect;
  std::wstring caption;
  DWORD style = 0;    // the full window style, kind defaults included
  DWORD exStyle = 0;  // list controls: LVS_EX_* (fullrow, gridlines)
};

struct ZcGuiDialogTemplate {
  int id = 0;
  CRect rect;
  std::wstring caption;
  int fontPoints = 8;
  std::wstring fontFace = L"MS Shell Dlg";
  DWORD style = 0;
  std::vector<ZcGuiControlTemplate> controls;
};

// Parses template text; on failure answers nothing and sets `error` to the line number and reason.
std::optional<ZcGuiDialogTemplate> ZcGuiParseDialogTemplate(const std::wstring& text, std::wstring& error);
// Finds dialog `id` along the resource chain and parses it; on failure `error` says why.
std::optional<ZcGuiDialogTemplate> ZcGuiLoadDialogTemplate(UINT id, std::wstring& error);
