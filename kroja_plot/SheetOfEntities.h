// SheetOfEntities.h: entities of the drawing as a plot sheet — curves flattened, texts kept as texts, block
// references drawn by what they hold (grade points left out), each with the pen of its layer.
#pragma once

#include "exchange/PlotSheet.h"
#include "host/db/ZcDbObjectId.h"

class Exchange_Settings;

// The entities, or every entity of model space when `ids` is empty; a picked member of a piece stands for
// its whole group.
PlotSheet SheetOfEntities(const ZcDbObjectIdArray& ids, Exchange_Settings& settings, double chordTolerance);

// Every entity of model space.
ZcDbObjectIdArray ModelSpaceEntities();
