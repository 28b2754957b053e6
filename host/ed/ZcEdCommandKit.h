// ZcEdCommandKit.h: what the host's commands share — the current drawing, adding entities to model space,
// asking for a selection, transforming entities — and the registration of each command family.
#pragma once

#include <string>
#include <vector>

#include "host/db/ZcDbObjectId.h"
#include "host/ge/ZcGeMatrix3d.h"
#include "host/ge/ZcGePoint3d.h"
#include "host/rx/ZcResBuf.h"

class ZcDbDatabase;
class ZcDbEntity;
class ZcEdCommandStack;

namespace zced_kit {

ZcDbDatabase* drawing();  // the working database; commands that need one print why when there is none
ZcDbDatabase* requireDrawing();
// Gives the entity the drawing's defaults and appends it to model space; null id (and the entity
// deleted) on failure.
ZcDbObjectId addToModelSpace(ZcDbEntity* entity);
// Asks "Select objects:" (answers from the input); false when cancelled or nothing was selected.
bool selectObjects(std::vector<ZcDbObjectId>& ids);
// Transforms every entity; answers how many were changed.
int transformAll(const std::vector<ZcDbObjectId>& ids, const ZcGeMatrix3d& m);
ZcGePoint3d toPoint(const ads_point p);
void cancelled();  // marks the running command cancelled and prints "*Cancel*"

void registerUndoCommands(ZcEdCommandStack* stack);
void registerViewCommands(ZcEdCommandStack* stack);
void registerModifyCommands(ZcEdCommandStack* stack);
void registerDrawCommands(ZcEdCommandStack* stack);
void registerFileCommands(ZcEdCommandStack* stack);
void registerInsertCommand(ZcEdCommandStack* stack);
void registerVarCommands(ZcEdCommandStack* stack);

}  // namespace zced_kit
