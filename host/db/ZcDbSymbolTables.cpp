// ZcDbSymbolTables.cpp: descriptors and file fields of linetypes, views, applications and dimension styles.
#include "host/db/ZcDbSymbolTables.h"

#include "host/db/dxf/ZcDbDxfFiler.h"

// Gives the linetype, view, application and dimension style records their class descriptors and
// their file fields. Writing starts with writeNameAndFlags, then adds the record's own group
// codes. Reading mirrors this: the base reader, then atSubclassData with the record's marker, then
// a loop that offers each item to readNameOrFlags before the record's own codes. The marker
// matters because codes are reused: 40 is a height in a view and a scale in a dimension style.
// Codes a record does not know are skipped.
ZCRX_DEFINE_MEMBERS(ZcDbLinetypeTableRecord, ZcDbSymbolTableRecord, L"LTYPE")
ZCRX_DEFINE_MEMBERS(ZcDbLinetypeTable, ZcDbSymbolTable, L"TABLE")
ZCRX_DEFINE_MEMBERS(ZcDbViewTableRecord, ZcDbSymbolTableRecord, L"VIEW")
ZCRX_DEFINE_MEMBERS(ZcDbViewTable, ZcDbSymbolTable, L"TABLE")
ZCRX_DEFINE_MEMBERS(ZcDbRegAppTableRecord, ZcDbSymbolTableRecord, L"APPID")
ZCRX_DEFINE_MEMBERS(ZcDbRegAppTable, ZcDbSymbolTable, L"TABLE")
ZCRX_DEFINE_MEMBERS(ZcDbDimStyleTableRecord, ZcDbSymbolTableRecord, L"DIMSTYLE")
ZCRX_DEFINE_MEMBERS(ZcDbDimStyleTable, ZcDbSymbolTable, L"TABLE")

double ZcDbLinetypeTableRecord::patternLength() const {
  double total = 0.0;
  // Gaps are stored negative, so absolute values are added: {5, -2.5, 0, -2.5} gives 10, the dot
  // adding nothing.
  for (double d : m_dashes) total += d < 0 ? -d : d;
  return total;
}

Zcad::ErrorStatus ZcDbLinetypeTableRecord::dxfOutFields(ZcDbDxfFiler* f) const {
  writeNameAndFlags(f, "AcDbLinetypeTableRecord");
  f->writeString(3, m_comments);  // description
  f->writeInt16(72, 65);          // alignment 'A'
  // The count and the length are worked out from the dashes here, so they cannot disagree with the
  // 49 items that follow.
  f->writeInt16(73, static_cast<int>(m_dashes.size()));
  f->writeDouble(40, patternLength());
  for (double d : m_dashes) {
    f->writeDouble(49, d);
    f->writeInt16(74, 0);
  }
  return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbLinetypeTableRecord::dxfInFields(ZcDbDxfFiler* f) {
  ZcDbSymbolTableRecord::dxfInFields(f);
  f->atSubclassData("AcDbLinetypeTableRecord");
  // Dashes are appended as they are read, so old ones must go first. The 73 count and 40 length
  // are not read back; the 49 items alone decide the pattern.
  m_dashes.clear();
  ZcDbDxfItem it;
  while (f->next(it)) {
    if (readNameOrFlags(f, it.code, it)) continue;
    if (it.code == 3) m_comments = f->asString(it);
    else if (it.code == 49) m_dashes.push_back(f->asDouble(it));
  }
  return f->status();
}

Zcad::ErrorStatus ZcDbViewTableRecord::dxfOutFields(ZcDbDxfFiler* f) const {
  writeNameAndFlags(f, "AcDbViewTableRecord");
  f->writeDouble(40, m_height);
  f->writePoint2d(10, m_center.x, m_center.y);
  f->writeDouble(41, m_width);
  f->writePoint3d(11, m_direction);
  f->writePoint3d(12, m_target);
  f->writeDouble(42, m_lens);
  // 43, 44 and 71 are written as constants and have no member behind them; the reader ignores
  // them.
  f->writeDouble(43, 0.0);
  f->writeDouble(44, 0.0);
  f->writeDouble(50, m_twist);
  f->writeInt16(71, 0);
  f->writeInt16(281, m_renderMode);
  return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbViewTableRecord::dxfInFields(ZcDbDxfFiler* f) {
  ZcDbSymbolTableRecord::dxfInFields(f);
  f->atSubclassData("AcDbViewTableRecord");
  ZcDbDxfItem it;
  // Takes the third coordinate that readPoint delivers; the view centre is 2D, so it is dropped.
  double z = 0;
  while (f->next(it)) {
    if (readNameOrFlags(f, it.code, it)) continue;
    // A code missing from the file leaves its member as it was, so a new record without a 42 item
    // keeps the lens at 50.
    switch (it.code) {
      case 40: m_height = f->asDouble(it); break;
      case 41: m_width = f->asDouble(it); break;
      case 10: f->readPoint(it, m_center.x, m_center.y, z); break;
      case 11: m_direction = f->asPoint3d<ZcGeVector3d>(it); break;
      case 12: m_target = f->asPoint3d<ZcGePoint3d>(it); break;
      case 42: m_lens = f->asDouble(it); break;
      case 50: m_twist = f->asDouble(it); break;
      case 281: m_renderMode = f->asInt16(it); break;
      default: break;
    }
  }
  return f->status();
}

Zcad::ErrorStatus ZcDbRegAppTableRecord::dxfOutFields(ZcDbDxfFiler* f) const {
  writeNameAndFlags(f, "AcDbRegAppTableRecord");
  return Zcad::eOk;
}

// The name and flags are all there is to read, yet the loop must run to the end of the items to
// find them.
Zcad::ErrorStatus ZcDbRegAppTableRecord::dxfInFields(ZcDbDxfFiler* f) {
  ZcDbSymbolTableRecord::dxfInFields(f);
  f->atSubclassData("AcDbRegAppTableRecord");
  ZcDbDxfItem it;
  while (f->next(it)) readNameOrFlags(f, it.code, it);
  return f->status();
}

Zcad::ErrorStatus ZcDbDimStyleTableRecord::dxfOutFields(ZcDbDxfFiler* f) const {
  writeNameAndFlags(f, "AcDbDimStyleTableRecord");
  f->writeDouble(40, m_dimscale);
  f->writeDouble(41, m_dimasz);
  return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbDimStyleTableRecord::dxfInFields(ZcDbDxfFiler* f) {
  ZcDbSymbolTableRecord::dxfInFields(f);
  f->atSubclassData("AcDbDimStyleTableRecord");
  ZcDbDxfItem it;
  while (f->next(it)) {
    if (readNameOrFlags(f, it.code, it)) continue;
    // 40 is the scale and 41 the arrow size, the same order as in dxfOutFields; swapping them on
    // one side would exchange the values on reloading.
    if (it.code == 40) m_dimscale = f->asDouble(it);
    else if (it.code == 41) m_dimasz = f->asDouble(it);
  }
  return f->status();
}
