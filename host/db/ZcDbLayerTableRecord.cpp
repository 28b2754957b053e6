// ZcDbLayerTableRecord.cpp: layer colours and states, and their file fields.
#include "host/db/ZcDbLayerTableRecord.h"

#include "host/db/dxf/ZcDbDxfFiler.h"

ZCRX_DEFINE_MEMBERS(ZcDbLayerTableRecord, ZcDbSymbolTableRecord, L"LAYER")
ZCRX_DEFINE_MEMBERS(ZcDbLayerTable, ZcDbSymbolTable, L"TABLE")

void ZcDbLayerTableRecord::setColor(const ZcCmColor& c) {
  assertWriteEnabled();
  // A layer has a colour of its own: by-layer or by-block make no sense there and keep their index.
  m_color = c;
}

Zcad::ErrorStatus ZcDbLayerTableRecord::dxfOutFields(ZcDbDxfFiler* f) const {
  writeNameAndFlags(f, "AcDbLayerTableRecord");
  int index = m_color.colorIndex();
  if (index < 1 || index > 255) index = 7;  // a layer's own colour is always an indexed one in files
  f->writeInt16(62, m_off ? -index : index);
  if (m_color.isByColor()) f->writeInt32(420, static_cast<int32_t>(m_color.rgb()));
  f->writeString(6, m_linetype);
  f->writeBool(290, m_plottable);
  f->writeInt16(370, m_lineweight);
  return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbLayerTableRecord::dxfInFields(ZcDbDxfFiler* f) {
  ZcDbSymbolTableRecord::dxfInFields(f);
  f->atSubclassData("AcDbLayerTableRecord");
  ZcDbDxfItem it;
  uint32_t rgb = 0;
  bool hasRgb = false;
  while (f->next(it)) {
    if (readNameOrFlags(f, it.code, it)) continue;
    switch (it.code) {
      case 62: {
        int c = f->asInt16(it);
        m_off = c < 0;
        m_color.setColorIndex(static_cast<uint16_t>(c < 0 ? -c : c));
        break;
      }
      case 420: rgb = static_cast<uint32_t>(f->asInt32(it)); hasRgb = true; break;
      case 6: m_linetype = f->asString(it); break;
      case 290: m_plottable = f->asBool(it); break;
      case 370: m_lineweight = f->asLineWeight(it, ZcDb::kLnWtByLwDefault); break;
      default: break;
    }
  }
  if (hasRgb) m_color.setRGB(uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb));
  return f->status();
}
