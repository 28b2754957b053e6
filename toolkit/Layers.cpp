// Layers.cpp: layer lookups and changes on the layer table under the open-use-close rule.
#include "toolkit/Layers.h"

#include "host/db/ZcDbDatabase.h"
#include "toolkit/OpenedObject.h"
#include "toolkit/ToolkitStatus.h"

namespace {

// Finds, creates, reads and changes layers of one drawing. A null drawing argument is replaced by
// the working one before the layer table is opened. Lookups close the table again and hand out
// record pointers that are closed too, so each later read or change reopens its record through
// OpenedObject. To show everything for a while, call SaveLayerVisibility first, then
// TurnAllLayersOn, and RestoreLayerVisibility at the end.
ZcDbDatabase* OrWorking(ZcDbDatabase* db) {
  return db ? db : zcdbHostApplicationServices()->workingDatabase();
}

// Switches a layer on or off; the host's status of opening it for write.
int SetLayerOff(ZcDbLayerTableRecord* record, bool off) {
  OpenedObject<ZcDbLayerTableRecord> layer(record, ZcDb::kForWrite);
  if (!layer) return layer.status();
  // Writes only on a real change, so a layer already in the wanted state is left unmodified.
  if (layer->isOff() != off) layer->setIsOff(off);
  return Zcad::eOk;
}

// The layer records of the drawing in table order, erased ones skipped.
std::vector<ZcDbLayerTableRecord*> LayersOf(ZcDbDatabase* db) {
  std::vector<ZcDbLayerTableRecord*> all;
  db = OrWorking(db);
  ZcDbLayerTable* table = nullptr;
  // A failed open leaves nothing to close, so returning here skips the close below.
  if (!db || db->getLayerTable(table, ZcDb::kForRead) != Zcad::eOk) return all;
  for (const ZcDbObjectId& id : table->recordIds())
    if (!id.isErased())
      if (ZcDbLayerTableRecord* r = LayerRecord(id)) all.push_back(r);
  table->close();
  return all;
}

}  // namespace

ZcDbLayerTableRecord* FindLayer(const wchar_t* name, ZcDbDatabase* db) {
  db = OrWorking(db);
  if (!db || !name) return nullptr;
  ZcDbLayerTable* table = nullptr;
  if (db->getLayerTable(table, ZcDb::kForRead) != Zcad::eOk) return nullptr;
  ZcDbObjectId id;
  Zcad::ErrorStatus es = table->getAt(name, id);
  // The table is closed on both outcomes of the lookup; the id stays usable afterwards, so the
  // record is opened without the table.
  table->close();
  return es == Zcad::eOk ? LayerRecord(id) : nullptr;
}

ZcDbLayerTableRecord* LayerRecord(const ZcDbObjectId& id) {
  OpenedObject<ZcDbLayerTableRecord> layer(id, ZcDb::kForRead);
  return layer.get();  // closed again when `layer` goes
}

int CreateLayer(const wchar_t* name, ZcDbLayerTableRecord*& record, ZcDbDatabase* db) {
  record = nullptr;
  db = OrWorking(db);
  if (!db) return Zcad::eNoDatabase;
  ZcDbLayerTable* table = nullptr;
  Zcad::ErrorStatus es = db->getLayerTable(table, ZcDb::kForWrite);
  if (es != Zcad::eOk) return es;
  auto* layer = new ZcDbLayerTableRecord;
  es = layer->setName(name ? name : L"");
  if (es == Zcad::eOk) es = table->add(layer);
  // Closed before the status is judged, so neither the failure return nor the success path leaves
  // the table open for write.
  table->close();
  if (es != Zcad::eOk) {
    // A record that did not join the table has no database to own it, so it is freed here.
    delete layer;
    return ToolkitStatus::kLayerNotCreated;
  }
  // Adding leaves the new record open; closing it keeps the rule that callers receive closed
  // records.
  layer->close();
  record = layer;
  return Zcad::eOk;
}

int GetOrCreateLayer(const wchar_t* name, ZcDbLayerTableRecord*& record, ZcDbDatabase* db) {
  // An existing layer is returned unchanged, even if it is off or frozen.
  record = FindLayer(name, db);
  return record ? static_cast<int>(Zcad::eOk) : CreateLayer(name, record, db);
}

CString LayerName(ZcDbLayerTableRecord* record) {
  OpenedObject<ZcDbLayerTableRecord> layer(record, ZcDb::kForRead);
  return layer ? CString(layer->getName()) : CString();
}

short LayerColorIndex(ZcDbLayerTableRecord* record) {
  OpenedObject<ZcDbLayerTableRecord> layer(record, ZcDb::kForRead);
  return layer ? static_cast<short>(layer->color().colorIndex()) : short{-1};
}

int SetLayerColor(ZcDbLayerTableRecord* record, short index) {
  OpenedObject<ZcDbLayerTableRecord> layer(record, ZcDb::kForWrite);
  if (!layer) return layer.status();
  ZcCmColor color;
  // The sign is tested before the cast, because -1 would turn into 65535. The -1 that
  // LayerColorIndex answers on failure is therefore refused here and the layer keeps its colour.
  if (index < 0 || !color.setColorIndex(static_cast<uint16_t>(index))) return Zcad::eOutOfRange;
  layer->setColor(color);
  return Zcad::eOk;
}

bool IsLayerVisible(ZcDbLayerTableRecord* record) {
  OpenedObject<ZcDbLayerTableRecord> layer(record, ZcDb::kForRead);
  return layer && !layer->isOff() && !layer->isFrozen();
}

void LayerNames(ZcDbDatabase* db, CStringArray& names) {
  for (ZcDbLayerTableRecord* record : LayersOf(db)) names.Add(LayerName(record));
}

std::vector<ZcDbLayerTableRecord*> AllLayers() { return LayersOf(nullptr); }

LayerVisibility SaveLayerVisibility(const std::vector<ZcDbLayerTableRecord*>& layers) {
  LayerVisibility saved;
  for (ZcDbLayerTableRecord* record : layers) {
    if (!record) continue;
    OpenedObject<ZcDbLayerTableRecord> layer(record, ZcDb::kForRead);
    saved[record->getName()] = layer && !layer->isOff();
  }
  return saved;
}

void TurnAllLayersOn(const std::vector<ZcDbLayerTableRecord*>& layers) {
  // A null or unopenable record does not stop the loop, as the status is dropped. Frozen layers
  // stay frozen, so IsLayerVisible can still answer false for them.
  for (ZcDbLayerTableRecord* record : layers) SetLayerOff(record, /*off=*/false);
}

void RestoreLayerVisibility(const LayerVisibility& saved) {
  // FindLayer gets no drawing here and searches the working one, so the saved layers should come
  // from that drawing, as those of AllLayers do.
  for (const auto& [name, on] : saved)
    if (ZcDbLayerTableRecord* record = FindLayer(name.c_str())) SetLayerOff(record, /*off=*/!on);
}
