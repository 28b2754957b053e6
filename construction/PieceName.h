// PieceName.h: whether a text can name a piece — not empty, without the separator that parts a piece's
// name from its size, and not the name of another piece.
#pragma once

#include "host/win/CString.h"

// 0 when the name can be taken (a piece may keep its own `current` name), else the number of the text that
// says why not (it takes the name as its argument).
unsigned PieceNameRefusal(const CString& name, const CString& current = CString());
// The refusal printed on the command line; false when the name was refused.
bool AcceptPieceName(const CString& name, const CString& current = CString());
