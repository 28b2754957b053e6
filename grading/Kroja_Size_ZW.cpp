// Kroja_Size_ZW.cpp: sizes taken from the layers of the working drawing.
#include "grading/Kroja_Size_ZW.h"

#include "host/db/ZcDbDatabase.h"
#include "host/db/ZcDbEntity.h"
#include "host/db/ZcDbLayerTableRecord.h"

namespace {

// The colour index of the layer with that name in the database; false when there is none.
bool LayerColour(ZcDbDatabase* database, const CString& layerName, int& colour) {
  if (!database) return false;
  ZcDbLayerTable* table = nullptr;
  if (database->getLayerTable(table, ZcDb::kForRead) != Zcad::eOk) return false;
  ZcDbObjectId id;
  const bool found = table->getAt(layerName, id) == Zcad::eOk;
  // The table is closed before the result is tested, so a failed lookup leaves no open table
  // behind either; the id found stays usable after the close.
  table->close();
  if (!found) return false;
  ZcDbObjectPointer<ZcDbLayerTableRecord> layer(id, ZcDb::kForRead);
  if (!layer) return false;
  colour = layer->color().colorIndex();
  return true;
}

ZcDbDatabase* WorkingDatabase() { return zcdbHostApplicationServices()->workingDatabase(); }

}  // namespace

Kroja_Size_ZW::Kroja_Size_ZW(const CString& sizeName) : Kroja_Size(kDefaultColour, sizeName, /*base=*/false) {
  int layerColour = 0;
  if (LayerColour(WorkingDatabase(), L"^" + sizeName, layerColour)) {
    base = true;
    colour = layerColour;
  }
}

Kroja_Size_ZW::Kroja_Size_ZW(const ZcDbObjectId& entity) {
  // An invalid id or an object that cannot be opened ends the constructor early, leaving the
  // members at their defaults.
  if (!entity.isValid()) return;
  ZcDbObjectPointer<ZcDbEntity> object(entity, ZcDb::kForRead);
  if (!object) return;
  const CString layerName = object->layer();
  ZcDbDatabase* database = object->database();
  // The layer name and the database are taken first, because the object cannot be reached through
  // this pointer once it is closed.
  object.close();
  name = layerName;
  name.Remove(L'^');
  name.Remove(L'\'');
  // The mark is looked for in the untouched layer name, since name has lost it by now: "^38'"
  // gives name "38" and base true.
  base = layerName.Find(L'^') >= 0;
  int layerColour = 0;
  // name and base are set before LayerName() is called on this size. An entity without a database
  // falls back to the working one; without a matching layer, colour stays as constructed.
  if (LayerColour(database ? database : WorkingDatabase(), LayerName(), layerColour)) colour = layerColour;
}
