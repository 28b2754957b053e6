// Kroja_Sizes_ZW_Load.cpp: reading a size table from the layers of a drawing.
#include "grading/Kroja_Sizes_ZW.h"

#include "host/db/ZcDbDatabase.h"
#include "host/db/ZcDbLayerTableRecord.h"

namespace {

// The size a layer name stands for: the name without its leading and trailing marks.
CString SizeNameOf(const CString& layerName) {
  CString name = layerName;
  name.Trim(L'^');
  name.Trim(L'\'');
  return name;
}

int LayerColour(const ZcDbObjectId& id) {
  ZcDbObjectPointer<ZcDbLayerTableRecord> layer(id, ZcDb::kForRead);
  return layer ? layer->color().colorIndex() : Kroja_Size::DefaultColour();
}

}  // namespace

int Kroja_Sizes_ZW::Load(ZcDbDatabase* database) {
  if (!database) database = zcdbHostApplicationServices()->workingDatabase();
  if (!database) return Zcad::eNoDatabase;
  ZcDbLayerTable* table = nullptr;
  const Zcad::ErrorStatus es = database->getLayerTable(table, ZcDb::kForRead);
  if (es != Zcad::eOk) return es;
  const ZcDbObjectIdArray ids = table->recordIds();
  table->close();
  for (int i = 0; i < ids.length(); ++i) {
    if (ids[i].isErased()) continue;
    ZcDbObjectPointer<ZcDbLayerTableRecord> layer(ids[i], ZcDb::kForRead);
    if (!layer) continue;
    const CString layerName = layer->getName();
    layer.close();
    if (IsReservedLayerName(layerName)) continue;
    const CString name = SizeNameOf(layerName);
    if (Contains(name)) continue;
    sizes.emplace_back(LayerColour(ids[i]), name, /*base=*/layerName.Find(L'^') >= 0);
  }
  return Zcad::eOk;
}
