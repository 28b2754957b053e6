// ZcDbName.h: a name shared by many objects (layer, linetype and text style names of entities), kept once
// in a pool so each entity holds a pointer instead of its own copy of the text.
#pragma once

#include <string>
#include <string_view>

class ZcDbName {
 public:
  ZcDbName() : m_text(intern(L"")) {}
  ZcDbName(std::wstring_view text) : m_text(intern(text)) {}  // NOLINT: names convert from text freely
  ZcDbName(const wchar_t* text) : m_text(intern(text ? text : L"")) {}  // NOLINT
  ZcDbName(const std::wstring& text) : m_text(intern(text)) {}  // NOLINT

  const std::wstring& str() const { return *m_text; }
  const wchar_t* c_str() const { return m_text->c_str(); }
  operator const std::wstring&() const { return *m_text; }  // NOLINT
  operator std::wstring_view() const { return *m_text; }    // NOLINT
  bool empty() const { return m_text->empty(); }
  // Pooled texts are unique, so equal names share their pointer.
  bool operator==(const ZcDbName& o) const { return m_text == o.m_text; }

 private:
  static const std::wstring* intern(std::wstring_view text);
  const std::wstring* m_text;
};
