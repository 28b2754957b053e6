// ZcWebDialog.h: an open dialog as the page draws it — its template's size and caption and every control
// by id with its place, text and state (lists with their rows, property grids with their properties).
#pragma once

#include <string>

class CWnd;

// {"id":TEMPLATE,"caption":..,"w":..,"h":..,"controls":[{"id":..,"kind":..,"x","y","w","h","text",...}]}
// in the dialog's client pixels.
std::string zcwebDialogJson(const CWnd& dialog);
