// ZcCmColor.h: an entity or layer colour — by layer (index 256), by block (index 0), an index 1-255 of the
// indexed palette, or a true colour (red, green, blue).
#pragma once

#include <cstdint>

class ZcCmColor {
 public:
  enum ColorMethod { kByLayer = 0xC0, kByBlock = 0xC1, kByColor = 0xC2, kByACI = 0xC3, kForeground = 0xC5 };

  ZcCmColor() = default;
  static ZcCmColor fromIndex(int index) {
    ZcCmColor c;
    c.setColorIndex(static_cast<uint16_t>(index));
    return c;
  }

  ColorMethod colorMethod() const { return m_method; }
  bool isByLayer() const { return m_method == kByLayer; }
  bool isByBlock() const { return m_method == kByBlock; }
  bool isByColor() const { return m_method == kByColor; }
  bool isByACI() const { return m_method == kByACI; }

  // 256 by layer, 0 by block, 1-255 indexed; a true colour answers its nearest-kept index (7 when unknown).
  uint16_t colorIndex() const { return m_index; }
  // 0 by block, 256 by layer, 1-255 an indexed colour; other values are refused (false).
  bool setColorIndex(uint16_t index) {
    if (index > 256) return false;
    m_index = index;
    m_method = index == 256 ? kByLayer : index == 0 ? kByBlock : kByACI;
    return true;
  }
  void setRGB(uint8_t r, uint8_t g, uint8_t b) {
    m_method = kByColor;
    m_rgb = (uint32_t(r) << 16) | (uint32_t(g) << 8) | b;
    if (m_index == 0 || m_index == 256) m_index = 7;
  }
  void setByLayer() { setColorIndex(256); }
  void setByBlock() { setColorIndex(0); }
  uint8_t red() const { return uint8_t(m_rgb >> 16); }
  uint8_t green() const { return uint8_t(m_rgb >> 8); }
  uint8_t blue() const { return uint8_t(m_rgb); }
  // 0x00RRGGBB, as group code 420 stores it (true colours only).
  uint32_t rgb() const { return m_rgb; }

  bool operator==(const ZcCmColor& o) const {
    return m_method == o.m_method && m_index == o.m_index && (m_method != kByColor || m_rgb == o.m_rgb);
  }
  bool operator!=(const ZcCmColor& o) const { return !(*this == o); }

 private:
  ColorMethod m_method = kByLayer;
  uint16_t m_index = 256;
  uint32_t m_rgb = 0;
};
