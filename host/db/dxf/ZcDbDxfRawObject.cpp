// ZcDbDxfRawObject.cpp: kept records: items in, the same items out.
// The text of each value is kept exactly, so numbers and handles come back as the other program wrote them.
#include "host/db/dxf/ZcDbDxfRawObject.h"

#include "host/db/dxf/ZcDbDxfFiler.h"

ZCRX_DEFINE_MEMBERS(ZcDbDxfRawObject, ZcDbObject, L"")

Zcad::ErrorStatus ZcDbDxfRawObject::dxfOutFields(ZcDbDxfFiler* filer) const {
  for (const auto& [code, text] : m_items) filer->writeUtf8(code, text);
  return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbDxfRawObject::dxfInFields(ZcDbDxfFiler* filer) {
  ZcDbDxfItem item;
  while (filer->next(item)) m_items.emplace_back(item.code, std::string(item.text));
  return filer->status();
}
