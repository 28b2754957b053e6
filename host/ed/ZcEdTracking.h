// ZcEdTracking.h: tracking input for drags — one input event at a time: pointer motion, picks, keys.
// Lines: "move x,y", "pick x,y" (or a bare point), "type TEXT" (one key event per character), "enter",
// "space", "backspace" (key 8), "esc" (key 27), "^C" (cancel); "render FILE" pictures the drawing as it
// is shown at that moment, transient graphics included, and reads on.
#pragma once

#include "host/rx/ZcResBuf.h"

// Event types answered in `type`.
constexpr int kZcGrKey = 2;     // result: RTSHORT key code (8 backspace, 13 Enter, 32 space, 27 Escape)
constexpr int kZcGrPick = 3;    // result: RT3DPOINT
constexpr int kZcGrMotion = 5;  // result: RT3DPOINT; reported only while `track` is non-zero

// Reads the next event: RTNORM, RTCAN on "^C" or when the input has run out.
int zcedGrRead(int track, int* type, resbuf* result);
void zcedGrReadReset();  // drops key events still queued from a "type" line

// Writes the picture of the current drawing to the path; false when it cannot (the writer says why). The
// host program installs it; without one a "render" line is refused with a message.
using ZcEdSnapshotWriter = bool (*)(const wchar_t* path);
void zcedSetTrackingSnapshotWriter(ZcEdSnapshotWriter writer);
