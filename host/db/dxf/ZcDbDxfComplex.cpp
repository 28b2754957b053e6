// ZcDbDxfComplex.cpp: complex entities in files: the parts (attributes, vertices) a reference or polyline
// writes after itself, and handing a part read back to its owner.
#include "host/db/ZcDbEntity.h"
#include "host/db/dxf/ZcDbDxfSections.h"

void zcdbDxfSubEntityIds(const ZcDbEntity& ent, std::vector<ZcDbObjectId>& ids) {
  ids.clear();
  ent.subEntityIds(ids);
}

bool zcdbDxfAppendSubEntity(ZcDbEntity& owner, const ZcDbObjectId& part) {
  return owner.appendSubEntityFromFile(part);
}
