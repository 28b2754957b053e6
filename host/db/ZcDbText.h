// ZcDbText.h: single-line text entities — position, height, rotation, style, width factor, alignment; the
// base of attributes and attribute definitions.
#pragma once

#include <string>

#include "host/db/ZcDbEntity.h"
#include "host/db/ZcDbName.h"

class ZcDbText : public ZcDbEntity {
 public:
  ZCDB_DECLARE_MEMBERS(ZcDbText)
  ZcDbText() = default;
  ZcDbText(const ZcGePoint3d& position, const wchar_t* text, const ZcDbObjectId& style = ZcDbObjectId(),
           double height = 0.0, double rotation = 0.0);

  ZcGePoint3d position() const { return m_position; }
  Zcad::ErrorStatus setPosition(const ZcGePoint3d& p);
  ZcGePoint3d alignmentPoint() const { return m_alignment; }
  Zcad::ErrorStatus setAlignmentPoint(const ZcGePoint3d& p);
  const wchar_t* textString() const { return m_text.c_str(); }
  Zcad::ErrorStatus setTextString(const wchar_t* text);
  double height() const { return m_height; }
  Zcad::ErrorStatus setHeight(double h);
  double rotation() const { return m_rotation; }
  Zcad::ErrorStatus setRotation(double a);
  double widthFactor() const { return m_widthFactor; }
  Zcad::ErrorStatus setWidthFactor(double f);
  double oblique() const { return m_oblique; }
  ZcDb::TextHorzMode horizontalMode() const { return m_horz; }
  Zcad::ErrorStatus setHorizontalMode(ZcDb::TextHorzMode m);
  ZcDb::TextVertMode verticalMode() const { return m_vert; }
  Zcad::ErrorStatus setVerticalMode(ZcDb::TextVertMode m);
  // The style by name (kept by name so the text reads the same in every database).
  const wchar_t* textStyleName() const { return m_style.c_str(); }
  ZcDbObjectId textStyle() const;
  Zcad::ErrorStatus setTextStyle(const ZcDbObjectId& style);

  // Placement, text, height, rotation, modes and style of another text (not its entity properties).
  void copyTextPropertiesFrom(const ZcDbText& other);

  Zcad::ErrorStatus getGeomExtents(ZcDbExtents& extents) const override;
  Zcad::ErrorStatus transformBy(const ZcGeMatrix3d& m) override;
  Zcad::ErrorStatus getGripPoints(ZcGePoint3dArray& points) const override;
  void getHardReferences(std::vector<ZcDbObjectId>& ids) const override;
  // 100 AcDbText, 39, 10 position, 40 height, 1 text, 50 rotation (degrees), 41 width, 51 oblique, 7 style,
  // 72 horizontal mode, 11 alignment point, then (plain texts) 100 AcDbText, 73 vertical mode.
  Zcad::ErrorStatus dxfOutFields(ZcDbDxfFiler* filer) const override;
  Zcad::ErrorStatus dxfInFields(ZcDbDxfFiler* filer) override;

 protected:
  void writeTextFields(ZcDbDxfFiler* f) const;
  void readTextFields(ZcDbDxfFiler* f);

  ZcGePoint3d m_position;
  ZcGePoint3d m_alignment;
  std::wstring m_text;
  double m_height = 2.5;
  double m_rotation = 0.0;
  double m_widthFactor = 1.0;
  double m_oblique = 0.0;
  ZcDb::TextHorzMode m_horz = ZcDb::kTextLeft;
  ZcDb::TextVertMode m_vert = ZcDb::kTextBase;
  ZcDbName m_style = L"Standard";
};
