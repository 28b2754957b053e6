// ZcDbTextStyleTableRecord.h: text styles (font file, fixed text height, width factor, oblique angle) and
// the text style table ("Standard" in every new drawing).
#pragma once

#include "host/db/ZcDbSymbolTable.h"

class ZcDbTextStyleTableRecord : public ZcDbSymbolTableRecord {
 public:
  ZCDB_DECLARE_MEMBERS(ZcDbTextStyleTableRecord)

  // 0 for a style whose texts choose their own height.
  double textSize() const { return m_textSize; }
  void setTextSize(double h) {
    assertWriteEnabled();
    m_textSize = h;
  }
  double xScale() const { return m_xScale; }
  void setXScale(double s) {
    assertWriteEnabled();
    m_xScale = s;
  }
  double obliquingAngle() const { return m_oblique; }
  void setObliquingAngle(double a) {
    assertWriteEnabled();
    m_oblique = a;
  }
  double priorSize() const { return m_priorSize; }
  void setPriorSize(double h) {
    assertWriteEnabled();
    m_priorSize = h;
  }
  const wchar_t* fileName() const { return m_font.c_str(); }
  void setFileName(const wchar_t* f) {
    assertWriteEnabled();
    m_font = f ? f : L"";
  }
  const wchar_t* bigFontFileName() const { return m_bigFont.c_str(); }
  void setBigFontFileName(const wchar_t* f) {
    assertWriteEnabled();
    m_bigFont = f ? f : L"";
  }

  // 100 AcDbTextStyleTableRecord, 2, 70, 40 fixed height, 41 width factor, 50 oblique, 71 generation,
  // 42 last height, 3 font file, 4 big font file.
  Zcad::ErrorStatus dxfOutFields(ZcDbDxfFiler* filer) const override;
  Zcad::ErrorStatus dxfInFields(ZcDbDxfFiler* filer) override;

 private:
  double m_textSize = 0.0;
  double m_xScale = 1.0;
  double m_oblique = 0.0;
  double m_priorSize = 2.5;
  int m_generation = 0;
  std::wstring m_font = L"txt";
  std::wstring m_bigFont;
};

ZCDB_DECLARE_SYMBOL_TABLE(ZcDbTextStyleTable, ZcDbTextStyleTableRecord, L"STYLE")
