// ZcDbSymbolTables.h: the smaller symbol tables and their records — linetypes, saved views, registered
// applications and dimension styles.
#pragma once

#include <vector>

#include "host/db/ZcDbSymbolTable.h"
#include "host/ge/ZcGePoint2d.h"
#include "host/ge/ZcGePoint3d.h"
#include "host/ge/ZcGeVector3d.h"

class ZcDbLinetypeTableRecord : public ZcDbSymbolTableRecord {
 public:
  ZCDB_DECLARE_MEMBERS(ZcDbLinetypeTableRecord)

  const wchar_t* comments() const { return m_comments.c_str(); }
  void setComments(const wchar_t* text) {
    assertWriteEnabled();
    m_comments = text ? text : L"";
  }
  // Dash lengths: positive drawn, negative gaps, 0 dots.
  const std::vector<double>& dashes() const { return m_dashes; }
  void setDashes(const std::vector<double>& dashes) {
    assertWriteEnabled();
    m_dashes = dashes;
  }
  double patternLength() const;

  // 100 AcDbLinetypeTableRecord, 2, 70, 3 description, 72 65, 73 dash count, 40 length, 49 dash + 74 0 each.
  Zcad::ErrorStatus dxfOutFields(ZcDbDxfFiler* filer) const override;
  Zcad::ErrorStatus dxfInFields(ZcDbDxfFiler* filer) override;

 private:
  std::wstring m_comments;
  std::vector<double> m_dashes;
};
ZCDB_DECLARE_SYMBOL_TABLE(ZcDbLinetypeTable, ZcDbLinetypeTableRecord, L"LTYPE")

// A saved view: what the view shows (centre and size in the view plane) and from where.
class ZcDbViewTableRecord : public ZcDbSymbolTableRecord {
 public:
  ZCDB_DECLARE_MEMBERS(ZcDbViewTableRecord)

  ZcGePoint2d centerPoint() const { return m_center; }
  void setCenterPoint(const ZcGePoint2d& p) {
    assertWriteEnabled();
    m_center = p;
  }
  double height() const { return m_height; }
  void setHeight(double h) {
    assertWriteEnabled();
    m_height = h;
  }
  double width() const { return m_width; }
  void setWidth(double w) {
    assertWriteEnabled();
    m_width = w;
  }
  ZcGePoint3d target() const { return m_target; }
  void setTarget(const ZcGePoint3d& p) {
    assertWriteEnabled();
    m_target = p;
  }
  ZcGeVector3d viewDirection() const { return m_direction; }
  void setViewDirection(const ZcGeVector3d& v) {
    assertWriteEnabled();
    m_direction = v;
  }
  double viewTwist() const { return m_twist; }
  void setViewTwist(double a) {
    assertWriteEnabled();
    m_twist = a;
  }
  int renderMode() const { return m_renderMode; }
  void setRenderMode(int mode) {
    assertWriteEnabled();
    m_renderMode = mode;
  }

  // 100 AcDbViewTableRecord, 2, 70, 40 height, 10/20 centre, 41 width, 11 direction, 12 target, 42 lens,
  // 43 front, 44 back, 50 twist, 71 view mode, 281 render mode.
  Zcad::ErrorStatus dxfOutFields(ZcDbDxfFiler* filer) const override;
  Zcad::ErrorStatus dxfInFields(ZcDbDxfFiler* filer) override;

 private:
  ZcGePoint2d m_center;
  double m_height = 1.0;
  double m_width = 1.0;
  ZcGePoint3d m_target;
  ZcGeVector3d m_direction{0, 0, 1};
  double m_twist = 0.0;
  double m_lens = 50.0;
  int m_renderMode = 0;
};
ZCDB_DECLARE_SYMBOL_TABLE(ZcDbViewTable, ZcDbViewTableRecord, L"VIEW")

class ZcDbRegAppTableRecord : public ZcDbSymbolTableRecord {
 public:
  ZCDB_DECLARE_MEMBERS(ZcDbRegAppTableRecord)
  // 100 AcDbRegAppTableRecord, 2, 70.
  Zcad::ErrorStatus dxfOutFields(ZcDbDxfFiler* filer) const override;
  Zcad::ErrorStatus dxfInFields(ZcDbDxfFiler* filer) override;
};
ZCDB_DECLARE_SYMBOL_TABLE(ZcDbRegAppTable, ZcDbRegAppTableRecord, L"APPID")

// Dimension styles: kept by name for files (the drawing needs "Standard"); arrow size and scale.
class ZcDbDimStyleTableRecord : public ZcDbSymbolTableRecord {
 public:
  ZCDB_DECLARE_MEMBERS(ZcDbDimStyleTableRecord)
  double dimasz() const { return m_dimasz; }
  void setDimasz(double v) {
    assertWriteEnabled();
    m_dimasz = v;
  }
  double dimscale() const { return m_dimscale; }
  void setDimscale(double v) {
    assertWriteEnabled();
    m_dimscale = v;
  }
  // 100 AcDbDimStyleTableRecord, 2, 70, 40 DIMSCALE, 41 DIMASZ.
  Zcad::ErrorStatus dxfOutFields(ZcDbDxfFiler* filer) const override;
  Zcad::ErrorStatus dxfInFields(ZcDbDxfFiler* filer) override;

 private:
  double m_dimasz = 2.5;
  double m_dimscale = 1.0;
};
ZCDB_DECLARE_SYMBOL_TABLE(ZcDbDimStyleTable, ZcDbDimStyleTableRecord, L"DIMSTYLE")
