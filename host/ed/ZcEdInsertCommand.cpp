// ZcEdInsertCommand.cpp: INSERT — a block of the drawing, or a drawing file brought in as a block, placed
// at a point with a scale and a rotation; its attributes are asked for in order.
#include <memory>
#include <string>
#include <vector>

#include "host/db/ZcDbAttribute.h"
#include "host/db/ZcDbAttributeDefinition.h"
#include "host/db/ZcDbBlockReference.h"
#include "host/db/ZcDbBlockTableRecord.h"
#include "host/db/ZcDbDatabase.h"
#include "host/ed/ZcEdCommand.h"
#include "host/ed/ZcEdCommandKit.h"
#include "host/ed/ZcEdConsole.h"
#include "host/ed/ZcEdHostCommands.h"
#include "host/ed/ZcEdInput.h"
#include "host/rx/ZcEdCommandStack.h"

namespace {

using namespace zced_kit;

// "NAME" from the drawing, or "NAME=FILE" / a file path: the file's model space becomes block NAME.
ZcDbObjectId findOrLoadBlock(ZcDbDatabase* db, const std::wstring& answer) {
  std::wstring name = answer, file;
  size_t eq = answer.find(L'=');
  // "DOOR=parts/d1.dxf" gives name DOOR and file parts/d1.dxf, and skips the lookup of an existing
  // block; "DOOR=" leaves the file empty and is treated like plain "DOOR".
  if (eq != std::wstring::npos) name = answer.substr(0, eq), file = answer.substr(eq + 1);
  if (file.empty()) {
    ZcDbObjectId id = db->blockId(name.c_str());
    if (!id.isNull()) return id;
    // No such block, so the answer is taken as a path: "plans/door.dxf" is read as typed and
    // becomes block "door", while "plans/door" also becomes "door" but reads "plans/door.dxf".
    file = name;
    size_t slash = name.find_last_of(L"/\\");
    name = name.substr(slash == std::wstring::npos ? 0 : slash + 1);
    if (name.size() > 4 && (name.ends_with(L".dxf") || name.ends_with(L".DXF"))) name.resize(name.size() - 4);
    else file += L".dxf";
  }
  ZcDbDatabase source(/*buildDefaultDrawing=*/false, /*noDocument=*/true);
  if (source.readDxfFile(file.c_str()) != Zcad::eOk) return ZcDbObjectId();
  ZcDbObjectId id;
  // A failed read and a failed insert both answer a null id, which insertCommand reports as a
  // block not found.
  if (db->insert(id, name.c_str(), &source) != Zcad::eOk) return ZcDbObjectId();
  return id;
}

void addAttributes(ZcDbBlockReference* ref, const ZcDbObjectId& blockId) {
  ZcDbBlockTableRecord* block = nullptr;
  if (zcdbOpenObject(block, blockId, ZcDb::kForRead) != Zcad::eOk) return;
  // The ids are copied so that the block can be closed before the user is prompted.
  std::vector<ZcDbObjectId> ids(block->entityIds().begin(), block->entityIds().end());
  block->close();
  for (const auto& id : ids) {
    ZcDbAttributeDefinition* def = nullptr;
    // The typed open fails for entities that are not attribute definitions, which filters them
    // out.
    if (zcdbOpenObject(def, id, ZcDb::kForRead) != Zcad::eOk) continue;
    if (def->isConstant()) {
      def->close();
      continue;
    }
    // A definition without a prompt is asked for by its tag: tag "NO" with default "1" shows "NO
    // <1>: ".
    std::wstring prompt = std::wstring(L"\n") + (*def->prompt() ? def->prompt() : def->tag()) + L" <" +
                          def->textString() + L">: ";
    std::wstring value;
    if (zcedGetString(1, prompt.c_str(), value) != RTNORM || value.empty()) value = def->textString();
    auto* att = new ZcDbAttribute();
    att->setAttributeFromBlock(def, ref->blockTransform());
    att->setTextString(value.c_str());
    def->close();
    // Once appended, the attribute belongs to the reference and is only closed; if the append
    // fails it is still owned here and must be deleted.
    if (ref->appendAttribute(att) == Zcad::eOk) att->close();
    else delete att;
  }
}

// The reference is created after the last of its prompts, so cancelling at the point, scale or
// angle adds none, though a block loaded from a file is in the drawing by then.
void insertCommand() {
  ZcDbDatabase* db = requireDrawing();
  if (!db) return;
  std::wstring answer;
  if (zcedGetString(1, L"\nEnter block name: ", answer) != RTNORM) return cancelled();
  if (answer.empty()) return;
  ZcDbObjectId blockId = findOrLoadBlock(db, answer);
  if (blockId.isNull()) return (void)zcutPrintf(L"\nBlock \"%ls\" not found.", answer.c_str());
  ads_point p;
  if (zcedGetPoint(nullptr, L"\nSpecify insertion point: ", p) != RTNORM) return cancelled();
  ads_real scale = 1.0, angle = 0.0;
  // This governs the next input call only, so zero is refused as a scale but stays valid as an
  // angle.
  zcedInitGet(RSG_NOZERO, nullptr);
  int rc = zcedGetReal(L"\nEnter scale factor <1>: ", &scale);
  if (rc == RTCAN) return cancelled();
  if (rc == RTNONE) scale = 1.0;
  rc = zcedGetAngle(p, L"\nSpecify rotation angle <0>: ", &angle);
  if (rc == RTCAN) return cancelled();
  if (rc == RTNONE) angle = 0.0;
  auto* ref = new ZcDbBlockReference(toPoint(p), blockId);
  ref->setScaleFactors(ZcGeScale3d(scale));
  ref->setRotation(angle);
  ZcDbObjectId refId = addToModelSpace(ref);
  if (refId.isNull()) return;
  ZcDbBlockReference* open = nullptr;
  // addToModelSpace answers just an id, so the reference is opened again for write to receive its
  // attributes.
  if (zcdbOpenObject(open, refId, ZcDb::kForWrite) != Zcad::eOk) return;
  addAttributes(open, blockId);
  open->close();
}

}  // namespace

namespace zced_kit {

void registerInsertCommand(ZcEdCommandStack* stack) {
  stack->addCommand(kZcEdHostGroup, L"INSERT", L"INSERT", 0, insertCommand);
  stack->addCommand(kZcEdHostGroup, L"-INSERT", L"-INSERT", 0, insertCommand);
}

}  // namespace zced_kit
