// ZcDbLayerTableRecord.h: layers — colour, on/off, frozen, locked, linetype, lineweight, plotting — and the
// layer table ("0" and "DEFPOINTS" in every new drawing).
#pragma once

#include "host/db/ZcCmColor.h"
#include "host/db/ZcDbSymbolTable.h"

// Stores a layer's appearance and switches, with the setters defined here asserting write access
// before they change anything. The state is split: frozen and locked are bits in the inherited
// m_flags and go through setFlag, while off and plotting are separate members. Code that copies or
// compares layers must therefore look at both.
class ZcDbLayerTableRecord : public ZcDbSymbolTableRecord {
 public:
  ZCDB_DECLARE_MEMBERS(ZcDbLayerTableRecord)

  enum Flags { kFrozen = 1, kFrozenInNewViewports = 2, kLocked = 4 };

  ZcCmColor color() const { return m_color; }
  void setColor(const ZcCmColor& c);
  bool isOff() const { return m_off; }
  // Off is not one of the flag bits. In files it is the sign of the colour number, so colour 3 on
  // a layer that is off is written as -3.
  void setIsOff(bool off) {
    assertWriteEnabled();
    m_off = off;
  }
  bool isFrozen() const { return (m_flags & kFrozen) != 0; }
  void setIsFrozen(bool frozen) { setFlag(kFrozen, frozen); }
  bool isLocked() const { return (m_flags & kLocked) != 0; }
  void setIsLocked(bool locked) { setFlag(kLocked, locked); }
  bool isPlottable() const { return m_plottable; }
  void setIsPlottable(bool plot) {
    assertWriteEnabled();
    m_plottable = plot;
  }
  const wchar_t* linetypeName() const { return m_linetype.c_str(); }
  void setLinetypeName(const wchar_t* name) {
    assertWriteEnabled();
    // Null falls back to the same name a new layer starts with.
    m_linetype = name ? name : L"Continuous";
  }
  ZcDb::LineWeight lineWeight() const { return m_lineweight; }
  void setLineWeight(ZcDb::LineWeight w) {
    assertWriteEnabled();
    m_lineweight = w;
  }

  // 100 AcDbLayerTableRecord, 2 name, 70 flags, 62 colour (negative when off), 420 true colour,
  // 6 linetype, 290 plotting, 370 lineweight.
  Zcad::ErrorStatus dxfOutFields(ZcDbDxfFiler* filer) const override;
  Zcad::ErrorStatus dxfInFields(ZcDbDxfFiler* filer) override;

 private:
  // Changes only the given bit: with frozen and locked set, the flags are 5, and thawing gives 5 &
  // ~1 = 4, still locked.
  void setFlag(int flag, bool on) {
    assertWriteEnabled();
    m_flags = on ? (m_flags | flag) : (m_flags & ~flag);
  }
  // Index 7 is also what dxfOutFields writes when the colour's index lies outside 1 to 255.
  ZcCmColor m_color = ZcCmColor::fromIndex(7);
  bool m_off = false;
  bool m_plottable = true;
  std::wstring m_linetype = L"Continuous";
  ZcDb::LineWeight m_lineweight = ZcDb::kLnWtByLwDefault;
};

ZCDB_DECLARE_SYMBOL_TABLE(ZcDbLayerTable, ZcDbLayerTableRecord, L"LAYER")
