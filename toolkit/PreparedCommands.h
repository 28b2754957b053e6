// PreparedCommands.h: host commands the module sends as if typed — undo brackets and marks, zooming to a
// window, saving and restoring a named view, and the zero move that makes the host take database changes
// as a command. Each answers the host's code of the run.
#pragma once

#include "host/db/ZcDbObjectId.h"
#include "host/ge/ZcGePoint3d.h"

int UndoBegin();
int UndoEnd();
int UndoMark();
// Corners in user coordinates.
int ZoomWindow(const ZcGePoint3d& p1, const ZcGePoint3d& p2);
// Corners in world coordinates.
int ZoomWindowWorld(const ZcGePoint3d& p1, const ZcGePoint3d& p2);
int SaveView(const wchar_t* name);
// Restores the view and deletes it (no saved view of that name is left).
int RestoreView(const wchar_t* name);
// MOVE of the entities by (0, 0, 0), with object snap off for the run (OSMODE is kept).
int MoveZero(const ZcDbObjectIdArray& ids);
