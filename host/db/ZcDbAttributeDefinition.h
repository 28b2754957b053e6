// ZcDbAttributeDefinition.h: attribute definitions in block definitions — tag, prompt, default text and
// modes (invisible, constant, multiline).
#pragma once

#include <optional>

#include "host/db/ZcDbMText.h"
#include "host/db/ZcDbText.h"

class ZcDbAttributeDefinition : public ZcDbText {
 public:
  ZCDB_DECLARE_MEMBERS(ZcDbAttributeDefinition)
  ZcDbAttributeDefinition() = default;
  ZcDbAttributeDefinition(const ZcGePoint3d& position, const wchar_t* defaultText, const wchar_t* tag,
                          const wchar_t* prompt = L"", const ZcDbObjectId& style = ZcDbObjectId());

  const wchar_t* tag() const { return m_tag.c_str(); }
  Zcad::ErrorStatus setTag(const wchar_t* tag);
  const wchar_t* prompt() const { return m_prompt.c_str(); }
  Zcad::ErrorStatus setPrompt(const wchar_t* prompt);
  bool isInvisible() const { return m_invisible; }
  Zcad::ErrorStatus setInvisible(bool v);
  bool isConstant() const { return m_constant; }
  Zcad::ErrorStatus setConstant(bool v);
  bool isMTextAttributeDefinition() const { return m_mtext.has_value(); }
  Zcad::ErrorStatus setMTextAttributeDefinition(bool v);
  // The multiline text as a new entity outside the database (the caller owns it); null when single-line.
  ZcDbMText* getMTextAttributeDefinition() const;
  Zcad::ErrorStatus setMTextAttributeDefinition(const ZcDbMText* mtext);
  const std::optional<ZcDbMTextData>& mtextData() const { return m_mtext; }

  // Text fields, then 100 AcDbAttributeDefinition, 280 0, 3 prompt, 2 tag, 70 flags, 74 vertical mode;
  // a multiline one then 101 Embedded Object with its multiline text.
  Zcad::ErrorStatus dxfOutFields(ZcDbDxfFiler* filer) const override;
  Zcad::ErrorStatus dxfInFields(ZcDbDxfFiler* filer) override;

 private:
  std::wstring m_tag;
  std::wstring m_prompt;
  bool m_invisible = false;
  bool m_constant = false;
  std::optional<ZcDbMTextData> m_mtext;  // present for a multiline one
};
