// ZcEdHostCommands.h: the host's built-in commands, registered in their own group of the command stack:
// UNDO and U, ZOOM, -VIEW, REGEN, MOVE, ROTATE, ERASE, SPLINEDIT, MENULOAD, MENUUNLOAD, -TOOLBAR, the
// drawing commands (LINE, PLINE, ARC, CIRCLE, SPLINE, POINT, TEXT, -LAYER, INSERT) and the file commands (NEW,
// OPEN, SAVE, QSAVE, SAVEAS, APPLOAD, QUIT).
#pragma once

inline constexpr const wchar_t* kZcEdHostGroup = L"ZCAD_HOST";

// Adds the host's commands (once; again after they were removed).
void zcedRegisterHostCommands();

// Before a changed drawing is closed (QUIT, the end of the terminal's input): asks whether to save it. True when
// it may close — saved, the answer No, or an input that ended and can answer nothing; false after Cancel or
// Escape, or when the save failed.
bool zcedAskToSaveChanges();
