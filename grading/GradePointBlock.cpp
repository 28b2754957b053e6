// GradePointBlock.cpp: the grade-point block — its name, loading from the template drawing, numbered
// references.
#include "grading/GradePointBlock.h"

#include <memory>

#include "construction/Kroja_Settings.h"
#include "host/db/ZcDbAttribute.h"
#include "host/db/ZcDbAttributeDefinition.h"
#include "host/db/ZcDbBlockReference.h"
#include "host/db/ZcDbBlockTableRecord.h"
#include "host/db/ZcDbDatabase.h"
#include "module/LoadText.h"
#include "toolkit/LoadBlockFromFile.h"
#include "toolkit/ModuleFolders.h"
#include "toolkit/NumberText.h"
#include "toolkit/OpenedObject.h"
#include "toolkit/Printer.h"
#include "toolkit/UI_Path.h"
#include "toolkit/ToolkitStatus.h"
#include "toolkit/ZWDrawer.h"

namespace {

// Keeps the grade-point block of a drawing usable and its references numbered. EnsureBlockOf loads
// the definition when the drawing lacks it; InsertGradePoint then adds a reference, gives it
// attributes and writes the number, which GetNumber and SetNumber reach through the attribute with
// the tag from the settings. The overloads without settings or tag read them afresh on each call,
// so an operation on many points should read them once and pass them in. A null database stands
// for the working one.
ZcDbDatabase* OrWorking(ZcDbDatabase* db) {
  return db ? db : zcdbHostApplicationServices()->workingDatabase();
}

// The number attribute of a reference open for read or write; null when it has none.
ZcDbAttribute* OpenNumberAttribute(const ZcDbBlockReference* ref, ZcDb::OpenMode mode, const CString& tag) {
  // The matching attribute is returned open and the caller must close it; the others are closed on
  // the way. Tags are compared without regard to case.
  for (const ZcDbObjectId& id : ref->attributeIds()) {
    if (id.isErased()) continue;
    ZcDbAttribute* att = nullptr;
    if (zcdbOpenObject(att, id, mode) != Zcad::eOk) continue;
    if (tag.CompareNoCase(att->tag()) == 0) return att;
    att->close();
  }
  return nullptr;
}

// Gives the reference its own attribute for each definition in the block that is not constant,
// placed through the reference's transform. The reference must be open for write.
void AddAttributes(ZcDbBlockReference* ref, const ZcDbObjectId& block) {
  ZcDbBlockTableRecord* record = nullptr;
  if (zcdbOpenObject(record, block, ZcDb::kForRead) != Zcad::eOk) return;
  // The ids are copied out so that the record can be closed before its entities are opened.
  const ZcDbObjectIdArray entities = record->entityIds();
  record->close();
  for (const ZcDbObjectId& id : entities) {
    ZcDbAttributeDefinition* def = nullptr;
    // Opening as an attribute definition fails for the block's other entities, so lines, arcs and
    // the like drop out here.
    if (id.isErased() || zcdbOpenObject(def, id, ZcDb::kForRead) != Zcad::eOk) continue;
    // The text of a constant attribute stays in the block definition; references carry no copy of
    // it.
    if (!def->isConstant()) {
      auto* att = new ZcDbAttribute;
      att->setAttributeFromBlock(def, ref->blockTransform());
      // After a successful append the drawing owns the attribute, so it is closed and not deleted.
      if (ref->appendAttribute(att) == Zcad::eOk) att->close();
    }
    def->close();
  }
}

// The file name without folder and extension.
CString FileTitle(const CString& path) {
  UI_Path p(path);
  p.Normalize();
  return p.GetFileTitle();
}

}  // namespace

CString GradePointBlockName() { return FileTitle(Kroja_Settings().GetValue(L"GradePoint")); }

CString GradePointNumberTag() { return Kroja_Settings().GetValue(L"GradePointNumber"); }

GradePointSettings GradePointSettings::Read() {
  Kroja_Settings settings;
  const CString file = settings.GetValue(L"GradePoint");
  // Block name and template path come from the same setting, so the block must be named after its
  // file.
  return {FileTitle(file), settings.GetValue(L"GradePointNumber"), InstallFilePath(file)};
}

namespace {

constexpr unsigned kDamagedTemplateText = 44005;

int EnsureBlockOf(ZcDbDatabase* db, const GradePointSettings& settings, bool report) {
  if (!db) return ToolkitStatus::kInvalidId;
  if (settings.blockName.IsEmpty()) return kBlockMissing;
  // A definition already in the drawing is used as it stands; the template is not read again, so
  // later changes to it do not reach this drawing.
  if (!db->blockId(settings.blockName).isNull()) return 0;
  ZcDbObjectId blockId;
  const int es = LoadBlockFromFile(settings.file, blockId, db);
  // The block table is asked before the status, because the loader can answer a failure although
  // the block has arrived.
  if (!db->blockId(settings.blockName).isNull()) return 0;  // a hiding failure was reported by the loader
  // A missing template is answered without a message, even when `report` is set.
  if (es == Zcad::eFileMissing) return es;
  // The loader succeeded, yet the drawing still has no block of the expected name.
  if (es == 0) return kBlockMissing;
  // The file is there but gave no block: damaged, or no drawing at all.
  if (report) {
    CString message;
    message.Format(LoadText(kDamagedTemplateText), settings.file);
    PrintText(message, /*newLineFirst=*/true);
  }
  return es;
}

}  // namespace

int EnsureBlock(ZcDbDatabase* db, bool report) {
  return EnsureBlockOf(OrWorking(db), GradePointSettings::Read(), report);
}

int GetNumber(const ZcDbObjectId& reference) { return GetNumber(reference, GradePointNumberTag()); }

int GetNumber(const ZcDbObjectId& reference, const CString& numberTag) {
  ZcDbBlockReference* ref = nullptr;
  if (reference.isNull() || zcdbOpenObject(ref, reference, ZcDb::kForRead) != Zcad::eOk) return 0;
  ZcDbAttribute* att = OpenNumberAttribute(ref, ZcDb::kForRead, numberTag);
  // The attribute is open in its own right, so the reference can be closed before the text is
  // read.
  ref->close();
  if (!att) return 0;
  const CString text = att->textString();
  att->close();
  // Text that is not numeric counts as 0, which keeps it from influencing the largest number
  // sought by NextNumber.
  return IsNumericText(text) ? LeadingInt(text) : 0;
}

int SetNumber(const ZcDbObjectId& reference, int number) {
  return SetNumber(reference, number, GradePointNumberTag());
}

int SetNumber(const ZcDbObjectId& reference, int number, const CString& numberTag) {
  ZcDbBlockReference* ref = nullptr;
  // Read access to the reference is enough, since the text belongs to the attribute, which is
  // opened for write separately.
  if (reference.isNull() || zcdbOpenObject(ref, reference, ZcDb::kForRead) != Zcad::eOk) return ToolkitStatus::kInvalidId;
  ZcDbAttribute* att = OpenNumberAttribute(ref, ZcDb::kForWrite, numberTag);
  ref->close();
  if (!att) return ToolkitStatus::kNothingHeld;
  const Zcad::ErrorStatus es = att->setTextString(IntToString(number));
  att->close();
  return es;
}

int InsertGradePoint(const ZcGePoint3d& at, int number, ZcDbObjectId& reference) {
  return InsertGradePoint(at, number, reference, GradePointSettings::Read());
}

int InsertGradePoint(const ZcGePoint3d& at, int number, ZcDbObjectId& reference, const GradePointSettings& settings) {
  // Cleared first, so a caller does not keep an old id when the block cannot be provided.
  reference = ZcDbObjectId::kNull;
  ZcDbDatabase* db = OrWorking(nullptr);
  if (const int es = EnsureBlockOf(db, settings, /*report=*/true); es != 0) return es;
  const ZcDbObjectId block = db->blockId(settings.blockName);
  auto* ref = new ZcDbBlockReference(at, block);
  ref->setDatabaseDefaults(db);
  // The reference goes into the drawing first and is then reopened by its id to receive its
  // attributes.
  if (const int es = ZWDrawer::Add(ref, reference); es != 0) return es;
  ZcDbBlockReference* open = nullptr;
  if (zcdbOpenObject(open, reference, ZcDb::kForWrite) != Zcad::eOk) return ToolkitStatus::kInvalidId;
  AddAttributes(open, block);
  open->close();
  // The attributes must exist by now, as the number is written into one of them. If none has the
  // tag, the answer is 374 although the reference is already in the drawing.
  return SetNumber(reference, number, settings.numberTag);
}
