// ZcDbLayerStates.cpp: layer states as Xrecords — 1 name, 301 description, then per layer 8 name,
// 90 flags (1 off, 2 frozen, 4 locked), 62 colour index, 420 true colour when there is one.
#include "host/db/ZcDbLayerStates.h"

#include "host/db/ZcDbDictionary.h"
#include "host/db/ZcDbLayerTableRecord.h"
#include "host/db/ZcDbXrecord.h"

namespace {
// Every operation finds the states dictionary through statesDictionary, which builds missing parts
// only when saving asks for it, and then works on the record stored under the state's name. Saving
// flattens the live layers into one chain of typed items; restoring walks such a chain, where a
// layer name selects the target of the items after it. The order of items is therefore part of the
// stored format, and both functions must change together.
constexpr const wchar_t* kStatesKey = L"ACAD_LAYERSTATES";

// The dictionary of states, made when `create` and missing.
Zcad::ErrorStatus statesDictionary(ZcDbDatabase* db, bool create, ZcDbObjectId& out) {
  // Cleared first so that an early return does not leave the caller holding an old id.
  out = ZcDbObjectId();
  if (!db) return Zcad::eNoDatabase;
  // Creating may add an extension dictionary to the table, which needs write access; a plain
  // lookup opens for reading and changes nothing.
  ZcDbObjectPointer<ZcDbLayerTable> table(db->layerTableId(), create ? ZcDb::kForWrite : ZcDb::kForRead);
  if (table.openStatus() != Zcad::eOk) return table.openStatus();
  if (table->extensionDictionary().isNull()) {
    if (!create) return Zcad::eKeyNotFound;
    Zcad::ErrorStatus es = table->createExtensionDictionary();
    if (es != Zcad::eOk) return es;
  }
  ZcDbObjectPointer<ZcDbDictionary> ext(table->extensionDictionary(), create ? ZcDb::kForWrite : ZcDb::kForRead);
  if (ext.openStatus() != Zcad::eOk) return ext.openStatus();
  if (ext->getAt(kStatesKey, out) == Zcad::eOk) return Zcad::eOk;
  if (!create) return Zcad::eKeyNotFound;
  auto* states = new ZcDbDictionary;
  // Ownership turns on this call. If it fails, the new dictionary still belongs to this function
  // and is deleted; once it succeeds the object is only closed, and callers reach it through the
  // id in out.
  Zcad::ErrorStatus es = ext->setAt(kStatesKey, states, out);
  if (es != Zcad::eOk) {
    delete states;
    return es;
  }
  states->close();
  return Zcad::eOk;
}

resbuf* item(short code) { return zcutNewRb(code); }
}  // namespace

Zcad::ErrorStatus zcdbSaveLayerState(ZcDbDatabase* db, const wchar_t* name, const wchar_t* description) {
  if (!name || !*name) return Zcad::eInvalidInput;
  ZcDbObjectId dictId;
  Zcad::ErrorStatus es = statesDictionary(db, /*create=*/true, dictId);
  if (es != Zcad::eOk) return es;

  // The state's own name and description lead the chain, ahead of the first layer name. Restoring
  // passes over them because no layer is open at that point.
  ZcDbRbChain data(item(1));
  zcutRbSetString(data.head(), name);
  resbuf* desc = item(301);
  zcutRbSetString(desc, description ? description : L"");
  data.append(desc);
  // The cast relies on the layer table id leading to a symbol table; statesDictionary has already
  // opened that same id successfully.
  for (const ZcDbObjectId& id : static_cast<const ZcDbSymbolTable*>(ZcDbDatabase::objectOf(db->layerTableId()))->recordIds()) {
    if (!id.isValid() || id.isErased()) continue;
    const auto* layer = ZcDbLayerTableRecord::cast(ZcDbDatabase::objectOf(id));
    if (!layer) continue;
    resbuf* n = item(8);
    zcutRbSetString(n, layer->getName());
    resbuf* flags = item(90);
    // Packs three states into one number: a layer that is off and locked but not frozen gives 1 +
    // 4 = 5. These bits belong to the state record and differ from the layer record's own flags,
    // where frozen is 1.
    flags->resval.rlong = (layer->isOff() ? 1 : 0) | (layer->isFrozen() ? 2 : 0) | (layer->isLocked() ? 4 : 0);
    resbuf* color = item(62);
    color->resval.rint = static_cast<short>(layer->color().colorIndex());
    data.append(n);
    data.append(flags);
    data.append(color);
    // The true colour follows the index because restoring the index replaces the whole colour; in
    // the reverse order the true colour would be lost.
    if (layer->color().isByColor()) {
      resbuf* rgb = item(420);
      rgb->resval.rlong = static_cast<int32_t>(layer->color().rgb());
      data.append(rgb);
    }
  }
  ZcDbObjectPointer<ZcDbDictionary> dict(dictId, ZcDb::kForWrite);
  if (dict.openStatus() != Zcad::eOk) return dict.openStatus();
  ZcDbObjectId recId;
  ZcDbXrecord* rec = nullptr;
  // An existing record is refilled in place, so overwriting a state keeps its dictionary entry and
  // object id.
  if (dict->getAt(name, recId) == Zcad::eOk && zcdbOpenObject(rec, recId, ZcDb::kForWrite) == Zcad::eOk) {
    es = rec->setFromRbChain(data.head());
    rec->close();
    return es;
  }
  rec = new ZcDbXrecord;
  es = dict->setAt(name, rec, recId);
  // As with the dictionary above, a record that could not be stored is deleted here, while a
  // stored one is only closed.
  if (es != Zcad::eOk) {
    delete rec;
    return es;
  }
  es = rec->setFromRbChain(data.head());
  rec->close();
  return es;
}

Zcad::ErrorStatus zcdbRestoreLayerState(ZcDbDatabase* db, const wchar_t* name) {
  ZcDbObjectId dictId, recId;
  Zcad::ErrorStatus es = statesDictionary(db, /*create=*/false, dictId);
  if (es != Zcad::eOk) return es;
  if (static_cast<const ZcDbDictionary*>(ZcDbDatabase::objectOf(dictId))->getAt(name, recId) != Zcad::eOk)
    return Zcad::eKeyNotFound;
  const auto* rec = ZcDbXrecord::cast(ZcDbDatabase::objectOf(recId));
  if (!rec) return Zcad::eWrongObjectType;
  ZcDbRbChain data(rec->rbChain());
  // Lives outside the loop so that a layer opened by its name item stays open for the flag and
  // colour items that follow. The last one is released when the function returns.
  ZcDbObjectPointer<ZcDbLayerTableRecord> layer;
  for (const resbuf* rb = data.head(); rb; rb = rb->rbnext) {
    if (rb->restype == 8) {
      // The previous layer is closed even if the next name is unknown. Otherwise the missing
      // layer's items would be applied to the one before it.
      layer.close();
      ZcDbObjectId id = db->layerId(rb->resval.rstring);
      if (!id.isNull()) layer.open(id, ZcDb::kForWrite);
      continue;
    }
    // Skips the items of a layer that no longer exists: with A, B, C saved and B gone, B's flags
    // and colours are passed over and work resumes at C.
    if (!layer) continue;
    if (rb->restype == 90) {
      layer->setIsOff((rb->resval.rlong & 1) != 0);
      layer->setIsFrozen((rb->resval.rlong & 2) != 0);
      layer->setIsLocked((rb->resval.rlong & 4) != 0);
    } else if (rb->restype == 62) {
      layer->setColor(ZcCmColor::fromIndex(rb->resval.rint));
    } else if (rb->restype == 420) {
      // Starts from the layer's present colour, which the index item before it has just set. The
      // bytes are then taken from the top down: 0xFF8000 gives red 255, green 128, blue 0.
      ZcCmColor c = layer->color();
      uint32_t v = static_cast<uint32_t>(rb->resval.rlong);
      c.setRGB(uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v));
      layer->setColor(c);
    }
  }
  return Zcad::eOk;
}

Zcad::ErrorStatus zcdbDeleteLayerState(ZcDbDatabase* db, const wchar_t* name) {
  ZcDbObjectId dictId, recId;
  Zcad::ErrorStatus es = statesDictionary(db, /*create=*/false, dictId);
  if (es != Zcad::eOk) return es;
  ZcDbObjectPointer<ZcDbDictionary> dict(dictId, ZcDb::kForWrite);
  if (dict.openStatus() != Zcad::eOk) return dict.openStatus();
  // Removing the entry also yields the record's id, which is needed to erase the record itself.
  es = dict->remove(name, recId);
  if (es != Zcad::eOk) return es;
  ZcDbObjectPointer<ZcDbXrecord> rec(recId, ZcDb::kForWrite);
  return rec ? rec->erase() : rec.openStatus();
}

std::vector<std::wstring> zcdbLayerStateNames(ZcDbDatabase* db) {
  std::vector<std::wstring> names;
  ZcDbObjectId dictId;
  // A drawing without saved states gives an empty list, and asking for the names creates nothing.
  if (statesDictionary(db, /*create=*/false, dictId) != Zcad::eOk) return names;
  for (const auto& [key, id] : static_cast<const ZcDbDictionary*>(ZcDbDatabase::objectOf(dictId))->entries())
    if (id.isValid() && !id.isErased()) names.push_back(key);
  return names;
}
