// ZcDbMText.h: multiline text entities — location, contents, text height, width, attachment, rotation.
#pragma once

#include <string>

#include "host/db/ZcDbEntity.h"

// The text part of a multiline text (also embedded in multiline attributes and their definitions).
struct ZcDbMTextData {
  ZcGePoint3d location;
  std::wstring contents;
  double height = 2.5;
  double width = 0.0;
  double rotation = 0.0;
  // A plain int because the enum belongs to a class declared further down; 1 equals kTopLeft, the
  // default there too.
  int attachment = 1;  // ZcDbMText::AttachmentPoint
  std::wstring style = L"Standard";
  // Compares every field, the numbers exactly, so heights of 2.5 and 2.5000001 count as different.
  bool operator==(const ZcDbMTextData&) const = default;
};

// Holds the same seven values as ZcDbMTextData, but as separate members with data and setData as
// the bridge. A field added to one side has to be added to the other and to both of those methods.
class ZcDbMText : public ZcDbEntity {
 public:
  ZCDB_DECLARE_MEMBERS(ZcDbMText)

  enum AttachmentPoint {
    // Numbered row by row from the top left, so (value - 1) / 3 is the row and (value - 1) % 3 the
    // column: kMiddleRight is 6, giving row 1, column 2. The numbers are stored in files, so the
    // order must not change.
    kTopLeft = 1, kTopCenter, kTopRight, kMiddleLeft, kMiddleCenter, kMiddleRight, kBottomLeft, kBottomCenter,
    kBottomRight
  };

  ZcGePoint3d location() const { return m_location; }
  Zcad::ErrorStatus setLocation(const ZcGePoint3d& p);
  std::wstring contents() const { return m_contents; }
  Zcad::ErrorStatus setContents(const wchar_t* text);
  double textHeight() const { return m_height; }
  Zcad::ErrorStatus setTextHeight(double h);
  double width() const { return m_width; }
  Zcad::ErrorStatus setWidth(double w);
  double rotation() const { return m_rotation; }
  Zcad::ErrorStatus setRotation(double a);
  AttachmentPoint attachment() const { return m_attachment; }
  Zcad::ErrorStatus setAttachment(AttachmentPoint a);
  const wchar_t* textStyleName() const { return m_style.c_str(); }
  ZcDbObjectId textStyle() const;
  Zcad::ErrorStatus setTextStyle(const ZcDbObjectId& style);

  ZcDbMTextData data() const;
  void setData(const ZcDbMTextData& d);

  Zcad::ErrorStatus getGeomExtents(ZcDbExtents& extents) const override;
  Zcad::ErrorStatus transformBy(const ZcGeMatrix3d& m) override;
  // 100 AcDbMText, 10 location, 40 height, 41 width, 71 attachment, 72 direction 1, 3/1 contents in chunks,
  // 7 style, 11 direction vector.
  Zcad::ErrorStatus dxfOutFields(ZcDbDxfFiler* filer) const override;
  Zcad::ErrorStatus dxfInFields(ZcDbDxfFiler* filer) override;

 private:
  ZcGePoint3d m_location;
  std::wstring m_contents;
  double m_height = 2.5;
  double m_width = 0.0;
  double m_rotation = 0.0;
  AttachmentPoint m_attachment = kTopLeft;
  // The style is held by name, although setTextStyle and textStyle deal in object ids.
  ZcDbName m_style = L"Standard";
};
