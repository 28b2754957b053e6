// ZcEdColorDialog.h: the host's colour dialog — prints the current colour index and takes a new index
// (1..255; 0 "ByBlock" and 256 "ByLayer" when meta colours are allowed) or ^C from the input source.
#pragma once

#include "host/win/WinTypes.h"

// color: in, the preset index (negative counts as 0... as the caller decides); out, the chosen index.
// Answers TRUE when the user confirmed (Enter keeps the preset), FALSE on ^C or when no input is left.
BOOL zcedSetColorDialog(int& color, BOOL allowMetaColor, int currentLayerColor);
