// ZcDbEntityNames.cpp: entity names, handle lookups and data lists built from an object's file items.
#include "host/db/ZcDbEntityNames.h"

#include "host/db/ZcDbDatabase.h"
#include "host/db/dxf/ZcDbDxfFiler.h"
#include "host/db/dxf/ZcDbDxfTokenizer.h"
#include "host/db/dxf/ZcDbDxfWriter.h"

// Converts object ids to entity names and back, and builds data lists for objects. zcdbEntGet puts
// the name, type, handle, reactors and owner in front, then has the object write its file fields
// to text and reads that text back item by item, so the list follows dxfOutFields without code for
// each class. zcdbEntGetX extends that list with extended data.
resbuf* zcdbReadRbItem(ZcDbDxfFiler* f, const ZcDbDxfItem& it);

Zcad::ErrorStatus zcdbGetAdsName(ads_name name, const ZcDbObjectId& id) {
  // The name carries two pointers as integers, but zcdbGetObjectId needs only the first. A null id
  // still fills the name, and the status tells.
  name[0] = reinterpret_cast<int64_t>(id.stub());
  name[1] = reinterpret_cast<int64_t>(id.database());
  return id.isNull() ? Zcad::eNullObjectId : Zcad::eOk;
}

Zcad::ErrorStatus zcdbGetObjectId(ZcDbObjectId& id, const ads_name name) {
  id = ZcDbObjectId::fromStub(reinterpret_cast<ZcDbStub*>(name[0]));
  return id.isNull() ? Zcad::eNullObjectId : Zcad::eOk;
}

int zcdbHandEnt(const wchar_t* handle, ads_name name) {
  // Cleared first, so every failure leaves a null name.
  name[0] = name[1] = 0;
  ZcDbDatabase* db = zcdbHostApplicationServices()->workingDatabase();
  ZcDbHandle h(handle);
  if (!db || h.isNull()) return RTERROR;
  // Without create, asking for an unknown handle does not add an id to the database.
  ZcDbObjectId id = db->idForHandle(h.value(), /*create=*/false);
  if (!id.isValid() || id.isErased()) return RTERROR;
  zcdbGetAdsName(name, id);
  return RTNORM;
}

static resbuf* nameItem(short code, const ZcDbObjectId& id) {
  resbuf* rb = zcutNewRb(code);
  zcdbGetAdsName(rb->resval.rlname, id);
  return rb;
}

static resbuf* textItem(short code, const wchar_t* text) {
  resbuf* rb = zcutNewRb(code);
  zcutRbSetString(rb, text);
  return rb;
}

resbuf* zcdbEntGet(const ads_name name) {
  ZcDbObjectId id;
  if (zcdbGetObjectId(id, name) != Zcad::eOk || !id.isValid()) return nullptr;
  const ZcDbObject* obj = ZcDbDatabase::objectOf(id);
  ZcDbDatabase* db = id.database();
  ZcDbRbChain list(nameItem(-1, id));
  list.append(textItem(0, obj->dxfName()));
  list.append(textItem(5, id.handle().text().c_str()));
  if (!obj->persistentReactors().isEmpty()) {
    list.append(textItem(102, L"{ACAD_REACTORS"));
    for (const ZcDbObjectId& r : obj->persistentReactors()) list.append(nameItem(330, r));
    list.append(textItem(102, L"}"));
  }
  list.append(nameItem(330, obj->ownerId()));
  ZcDbDxfWriter out;
  {
    // The filer lives in its own block so that it is finished before the text is taken from the
    // writer.
    ZcDbDxfFiler filer(out, db);
    obj->dxfOutFields(&filer);
  }
  std::string text = out.release();
  ZcDbDxfTokenizer tokens(text);
  ZcDbDxfFiler in(tokens, db);
  ZcDbDxfItem item;
  // Items for which no result buffer comes back are left out of the list.
  while (in.next(item))
    if (resbuf* rb = zcdbReadRbItem(&in, item)) list.append(rb);
  return list.release();
}

resbuf* zcdbEntGetX(const ads_name name, const resbuf* apps) {
  // Also validates the name: a null list returns early, so the id below can be used unchecked.
  resbuf* list = zcdbEntGet(name);
  if (!list) return nullptr;
  ZcDbObjectId id;
  zcdbGetObjectId(id, name);
  const ZcDbObject* obj = ZcDbDatabase::objectOf(id);
  ZcDbRbChain chain(list);
  ZcDbRbChain xdata;
  for (const resbuf* a = apps; a; a = a->rbnext) {
    if (zcutRbStorage(a->restype) != ZcRbStorage::kString || !a->resval.rstring) continue;
    // A "*" among the names asks for every application, which xData takes as a null name.
    const bool all = std::wstring(a->resval.rstring) == L"*";
    if (resbuf* x = obj->xData(all ? nullptr : a->resval.rstring)) xdata.append(x);
  }
  // The -3 marker is added only when some extended data was found, so no empty group appears.
  if (!xdata.isEmpty()) {
    chain.append(zcutNewRb(-3));
    chain.append(xdata.release());
  }
  return chain.release();
}
