// ZcDbLayerStates.h: named layer states — whether each layer is off, frozen or locked and its colour, saved
// under a name in the layer table's extension dictionary ("ACAD_LAYERSTATES", one Xrecord per state) and
// restored from there.
#pragma once

#include <string>
#include <vector>

#include "host/db/ZcDbDatabase.h"

// Saves (or overwrites) the state of every layer under the name.
Zcad::ErrorStatus zcdbSaveLayerState(ZcDbDatabase* db, const wchar_t* name, const wchar_t* description = L"");
// Gives every layer that still exists the saved state; layers made since keep theirs. eKeyNotFound for an
// unknown name.
Zcad::ErrorStatus zcdbRestoreLayerState(ZcDbDatabase* db, const wchar_t* name);
Zcad::ErrorStatus zcdbDeleteLayerState(ZcDbDatabase* db, const wchar_t* name);
// The saved names in the order they were first saved.
std::vector<std::wstring> zcdbLayerStateNames(ZcDbDatabase* db);
