// DbDump.h: the whole state of a database as text — every object's handle, class, erased flag, owner,
// reactors, extended data and its own file fields — so tests compare drawings exactly.
#pragma once

#include <string>

#include "host/db/ZcDbDatabase.h"
#include "host/db/ZcDbObject.h"
#include "host/db/dxf/ZcDbDxfFiler.h"
#include "host/db/dxf/ZcDbDxfWriter.h"

// The object's own fields as file text.
inline std::string dumpFields(const ZcDbObject* obj) {
  ZcDbDxfWriter out;
  ZcDbDxfFiler filer(out, obj->database());
  obj->dxfOutFields(&filer);
  return out.release();
}

inline std::string dumpDatabase(const ZcDbDatabase& db) {
  std::string text;
  db.forEachObject([&](const ZcDbObjectId& id, const ZcDbObject* obj) {
    ZcDbDxfWriter head;
    ZcDbDxfFiler f(head, obj->database());
    f.writeHandle(5, id.handle().value());
    f.writeString(0, obj->isA()->name());
    f.writeInt16(1, obj->isErased() ? 1 : 0);
    f.writeHandle(330, obj->ownerId().handle().value());
    for (const ZcDbObjectId& r : obj->persistentReactors()) f.writeHandle(331, r.handle().value());
    for (const std::wstring& app : obj->xDataApplications()) f.writeString(1001, app);
    text += head.release() + dumpFields(obj);
  });
  return text;
}
