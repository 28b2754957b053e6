// ZcDbAttribute.h: attributes — tagged texts owned by a block reference, made from the block's attribute
// definitions (invisible, constant, multiline).
#pragma once

#include <optional>

#include "host/db/ZcDbMText.h"
#include "host/db/ZcDbText.h"

class ZcDbAttributeDefinition;

class ZcDbAttribute : public ZcDbText {
 public:
  ZCDB_DECLARE_MEMBERS(ZcDbAttribute)
  ZcDbAttribute() = default;

  const wchar_t* tag() const { return m_tag.c_str(); }
  Zcad::ErrorStatus setTag(const wchar_t* tag);
  bool isInvisible() const { return m_invisible; }
  Zcad::ErrorStatus setInvisible(bool v);
  bool isConstant() const { return m_constant; }
  bool isMTextAttribute() const { return m_mtext.has_value(); }
  // Makes the attribute multiline (its text data from the single-line fields) or single-line again.
  Zcad::ErrorStatus setMTextAttribute(bool v);
  // The multiline text as a new entity outside the database (the caller owns it); null when single-line.
  ZcDbMText* getMTextAttribute() const;
  Zcad::ErrorStatus setMTextAttribute(const ZcDbMText* mtext);
  // Tag, modes, position, height, rotation, alignment, style, default text and colour from the definition,
  // placed by the reference's block transform.
  Zcad::ErrorStatus setAttributeFromBlock(const ZcDbAttributeDefinition* def, const ZcGeMatrix3d& blockTransform);

  // Text fields, then 100 AcDbAttribute, 280 0, 2 tag, 70 flags (1 invisible, 2 constant), 74 vertical mode;
  // a multiline one then 101 Embedded Object with its multiline text (10, 40, 41, 46, 71, 72, 3/1, 7, 11).
  Zcad::ErrorStatus dxfOutFields(ZcDbDxfFiler* filer) const override;
  Zcad::ErrorStatus dxfInFields(ZcDbDxfFiler* filer) override;

 private:
  std::wstring m_tag;
  bool m_invisible = false;
  bool m_constant = false;
  std::optional<ZcDbMTextData> m_mtext;  // present for a multiline one
};
