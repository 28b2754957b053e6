// ZcDbXrecord.h: Xrecords — objects holding a free chain of (group code, value) items, stored in
// dictionaries (a piece record is one).
#pragma once

#include "host/db/ZcDbObject.h"
#include "host/db/ZcDbRbChain.h"

class ZcDbXrecord : public ZcDbObject {
 public:
  ZCDB_DECLARE_MEMBERS(ZcDbXrecord)

  // A copy of the data (the caller releases it with zcutRelRb); null when empty. Items of codes 330-369
  // hold entity names of this database.
  Zcad::ErrorStatus rbChain(resbuf** chain) const;
  resbuf* rbChain() const { return m_data.duplicate(); }
  // Replaces the data with a copy of the chain. eInvalidResBuf for codes that no DXF item has (a code 0, or
  // extended-data codes 1000 and above).
  Zcad::ErrorStatus setFromRbChain(const resbuf* chain);
  int mergeStyle() const { return m_mergeStyle; }

  // 100 AcDbXrecord, 280 merge style, then the data items.
  Zcad::ErrorStatus dxfOutFields(ZcDbDxfFiler* filer) const override;
  Zcad::ErrorStatus dxfInFields(ZcDbDxfFiler* filer) override;
  void translateIds(const ZcDbIdTranslator& xlate) override;

 private:
  ZcDbRbChain m_data;
  int m_mergeStyle = 1;
};
