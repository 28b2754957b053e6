// ZcDbDxfObjectsSection.cpp: the OBJECTS section: the root dictionary first, then every other non-graphical
// object (dictionaries, groups, Xrecords, layouts, kept records) in handle order, so saves are repeatable.
#include <algorithm>

#include "host/db/ZcDbDictionary.h"
#include "host/db/ZcDbEntity.h"
#include "host/db/ZcDbSymbolTable.h"
#include "host/db/dxf/ZcDbDxfSections.h"

namespace {

bool isLive(const ZcDbObjectId& id) { return id.isValid() && !id.isErased(); }

bool isZero(const ZcDbDxfItem& item, std::string_view text) {
  std::string_view t = item.text;
  while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
  return item.code == 0 && t == text;
}

// Whether an object is written in OBJECTS (entities and symbol tables have sections of their own).
bool belongsInObjects(const ZcDbObject& obj) {
  if (ZcDbEntity::cast(&obj) || ZcDbSymbolTable::cast(&obj) || ZcDbSymbolTableRecord::cast(&obj))
    return false;
  if (auto* raw = ZcDbDxfRawObject::cast(&obj)) return raw->section() == ZcDbDxfRawObject::Section::kObjects;
  return true;
}

}  // namespace

void zcdbDxfWriteObjectsSection(ZcDbDxfOutContext& ctx) {
  ctx.out.writeUtf8(0, "SECTION");
  ctx.out.writeUtf8(2, "OBJECTS");
  ZcDbObjectId root = ctx.db.namedObjectsDictionaryId();
  if (const ZcDbObject* nod = isLive(root) ? zcdbDxfObjectOf(root) : nullptr)
    zcdbDxfWriteRecord(ctx, *nod, zcdbDxfRecordName(*nod));
  std::vector<const ZcDbObject*> objects;
  ctx.db.forEachObject([&](const ZcDbObjectId& id, const ZcDbObject* obj) {
    if (id == root || id.isErased() || !belongsInObjects(*obj)) return;
    ZcDbObjectId owner = obj->ownerId();
    if (!owner.isNull() && !isLive(owner)) return;  // its owner is gone, so is it
    objects.push_back(obj);
  });
  std::sort(objects.begin(), objects.end(),
            [](const ZcDbObject* a, const ZcDbObject* b) { return a->handle() < b->handle(); });
  for (const ZcDbObject* obj : objects) zcdbDxfWriteRecord(ctx, *obj, zcdbDxfRecordName(*obj));
  ctx.out.writeUtf8(0, "ENDSEC");
}

bool zcdbDxfReadObjectsSection(ZcDbDxfInContext& ctx) {
  ZcDbDxfFiler filer(ctx.in);
  ZcDbDxfItem item;
  for (;;) {
    if (!ctx.in.next(item))
      return ctx.ok() ? ctx.fail(ctx.in.line(), L"the file ends inside the OBJECTS section") : false;
    if (isZero(item, "ENDSEC")) return true;
    if (item.code != 0) return ctx.fail(item.line, L"an object was expected in the OBJECTS section");
    std::wstring name = filer.asString(item);
    std::unique_ptr<ZcDbObject> obj;
    ZcDbDxfRecordHead head;
    if (!zcdbDxfReadRecord(ctx, name, ZcDbDxfRawObject::Section::kObjects, obj, head)) return false;
    // The first dictionary without an owner is the root of the drawing's named objects.
    bool isRoot =
        ctx.db.namedObjectsDictionaryId().isNull() && head.owner == 0 && ZcDbDictionary::cast(obj.get());
    ZcDbObjectId id = zcdbDxfAddRecord(ctx, std::move(obj), head, 0);
    if (isRoot && !id.isNull()) ctx.db.setNamedObjectsDictionary(id);
  }
}
