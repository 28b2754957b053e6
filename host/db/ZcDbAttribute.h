// ZcDbAttribute.h: attributes — tagged texts owned by a block reference, made from the block's attribute
// definitions (invisible, constant, multiline).
#pragma once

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
  bool isMTextAttribute() const { return m_multiline; }
  Zcad::ErrorStatus setMTextAttribute(bool v);
  // Tag, modes, position, height, rotation, alignment, style, default text and colour from the definition,
  // placed by the reference's block transform.
  Zcad::ErrorStatus setAttributeFromBlock(const ZcDbAttributeDefinition* def, const ZcGeMatrix3d& blockTransform);

  // Text fields, then 100 AcDbAttribute, 280 0, 2 tag, 70 flags (1 invisible, 2 constant), 74 vertical mode,
  // 71 multiline flag (1).
  Zcad::ErrorStatus dxfOutFields(ZcDbDxfFiler* filer) const override;
  Zcad::ErrorStatus dxfInFields(ZcDbDxfFiler* filer) override;

 private:
  std::wstring m_tag;
  bool m_invisible = false;
  bool m_constant = false;
  bool m_multiline = false;
};
