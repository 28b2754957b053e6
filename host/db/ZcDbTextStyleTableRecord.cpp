// ZcDbTextStyleTableRecord.cpp: file fields of text styles.
#include "host/db/ZcDbTextStyleTableRecord.h"

#include "host/db/dxf/ZcDbDxfFiler.h"

// Maps a text style to the items of a STYLE record and back, one group code per field. The two
// functions mirror each other, so a new field needs the same code in both: a code that is written
// but has no case when reading is silently dropped.
ZCRX_DEFINE_MEMBERS(ZcDbTextStyleTableRecord, ZcDbSymbolTableRecord, L"STYLE")
ZCRX_DEFINE_MEMBERS(ZcDbTextStyleTable, ZcDbSymbolTable, L"TABLE")

Zcad::ErrorStatus ZcDbTextStyleTableRecord::dxfOutFields(ZcDbDxfFiler* f) const {
  writeNameAndFlags(f, "AcDbTextStyleTableRecord");
  f->writeDouble(40, m_textSize);  // fixed height, 0 = texts choose
  f->writeDouble(41, m_xScale);    // width factor
  f->writeDouble(50, m_oblique);
  f->writeInt16(71, m_generation);
  f->writeDouble(42, m_priorSize);
  f->writeString(3, m_font);
  f->writeString(4, m_bigFont);
  return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbTextStyleTableRecord::dxfInFields(ZcDbDxfFiler* f) {
  ZcDbSymbolTableRecord::dxfInFields(f);
  f->atSubclassData("AcDbTextStyleTableRecord");
  ZcDbDxfItem it;
  while (f->next(it)) {
    // The base class gets first pick of each item, so a code it claims never reaches the switch
    // below.
    if (readNameOrFlags(f, it.code, it)) continue;
    switch (it.code) {
      case 40: m_textSize = f->asDouble(it); break;
      case 41: m_xScale = f->asDouble(it); break;
      case 50: m_oblique = f->asDouble(it); break;
      case 71: m_generation = f->asInt16(it); break;
      case 42: m_priorSize = f->asDouble(it); break;
      case 3: m_font = f->asString(it); break;
      case 4: m_bigFont = f->asString(it); break;
      default: break;
    }
  }
  // Values are stored as they arrive, so a failing status can leave the style partly filled.
  return f->status();
}
