// BlockInsert.cpp: inserting block references with their attributes.
#include "toolkit/BlockInsert.h"

#include "host/db/ZcDbAttribute.h"
#include "host/db/ZcDbAttributeDefinition.h"
#include "host/db/ZcDbBlockReference.h"
#include "host/db/ZcDbBlockTableRecord.h"
#include "host/db/ZcDbDatabase.h"
#include "host/db/ZcGeScale3d.h"
#include "toolkit/ToolkitStatus.h"
#include "toolkit/ZWDrawer.h"

namespace {

// Places references to blocks that already exist in the working drawing, and moves or erases what
// was placed. InsertBlock works in two stages: the reference is set up and added to its record,
// then reopened for writing so that addAttributes can fill it from the block's definitions. If the
// second stage fails, the reference stays in the drawing and its id has already been handed back.
constexpr int kBlockMissing = 379;

int addAttributes(ZcDbBlockReference* ref, const ZcDbObjectId& blockId) {
  ZcDbObjectPointer<ZcDbBlockTableRecord> block(blockId, ZcDb::kForRead);
  if (block.openStatus() != Zcad::eOk) return block.openStatus();
  // Carries the definitions from block space to the reference's place, so position, normal, scale
  // and rotation have to be set before this is called.
  ZcGeMatrix3d xform = ref->blockTransform();
  for (const ZcDbObjectId& id : block->entityIds()) {
    if (id.isErased()) continue;
    ZcDbObjectPointer<ZcDbAttributeDefinition> def(id, ZcDb::kForRead);
    // Entities that are not attribute definitions fail to open as one and are skipped, not
    // reported. Constant definitions get no attribute of their own.
    if (def.openStatus() != Zcad::eOk || def->isConstant()) continue;
    auto* attribute = new ZcDbAttribute;
    attribute->setDatabaseDefaults(ref->database());
    attribute->setAttributeFromBlock(def.get(), xform);
    Zcad::ErrorStatus es = ref->appendAttribute(attribute);
    if (es != Zcad::eOk) {
      // A refused attribute is still owned here and must be deleted; an accepted one belongs to
      // the reference and is only closed. Attributes appended earlier remain.
      delete attribute;
      return es;
    }
    attribute->close();
  }
  return 0;
}

}  // namespace

int InsertBlock(const CString& name, const ZcGePoint3d& position, const ZcGeVector3d& normal, double scale,
                double rotation, ZcDbObjectId& reference, const ZcDbObjectId& record) {
  ZcDbDatabase* db = zcdbHostApplicationServices()->workingDatabase();
  ZcDbObjectId blockId = db ? db->blockId(name) : ZcDbObjectId::kNull;
  // No file is searched here; a block that may need loading has to go through FindBlock first.
  // With no working drawing the result is the same code.
  if (blockId.isNull()) return kBlockMissing;
  auto* ref = new ZcDbBlockReference(position, blockId);
  ref->setDatabaseDefaults(db);
  ref->setNormal(normal);
  ref->setScaleFactors(ZcGeScale3d(scale));
  ref->setRotation(rotation);
  int rc = ZWDrawer::Add(ref, reference, record);
  if (rc != 0) return rc;
  ZcDbObjectPointer<ZcDbBlockReference> added(reference, ZcDb::kForWrite);
  if (added.openStatus() != Zcad::eOk) return added.openStatus();
  return addAttributes(added.get(), blockId);
}

// Only the insertion point is set; the attributes are not touched by this code.
int MoveBlock(const ZcDbObjectId& reference, const ZcGePoint3d& position) {
  ZcDbObjectPointer<ZcDbBlockReference> ref(reference, ZcDb::kForWrite);
  if (ref.openStatus() != Zcad::eOk) return ref.openStatus();
  return ref->setPosition(position);
}

int EraseEntity(const ZcDbObjectId& id) {
  if (!id.isValid()) return ToolkitStatus::kNothingHeld;
  ZcDbObjectPointer<ZcDbEntity> entity(id, ZcDb::kForWrite);
  // The host's own status is dropped here, whereas MoveBlock passes it on; a failure of erase
  // itself is still returned as it is.
  if (entity.openStatus() != Zcad::eOk) return ToolkitStatus::kNothingHeld;
  return entity->erase();
}
