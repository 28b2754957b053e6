// ZcDbHandle.h: an object's handle — a 64-bit number unique within its database, written as uppercase
// hexadecimal text in drawing files, data lists and "#HANDLE" picks.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

class ZcDbHandle {
 public:
  ZcDbHandle() = default;
  explicit ZcDbHandle(uint64_t value) : m_value(value) {}
  // Parses hexadecimal text (either case, no prefix); text that is empty, too long or not hexadecimal gives
  // the null handle.
  explicit ZcDbHandle(const wchar_t* text);

  bool isNull() const { return m_value == 0; }
  uint64_t value() const { return m_value; }
  // Uppercase hexadecimal without leading zeros ("0" for the null handle).
  std::wstring text() const;
  // Writes the text into `buffer` (at least 17 characters).
  void getIntoAsciiBuffer(wchar_t* buffer, size_t size = 17) const;

  ZcDbHandle& operator++() {
    ++m_value;
    return *this;
  }
  auto operator<=>(const ZcDbHandle&) const = default;

 private:
  uint64_t m_value = 0;
};

template <>
struct std::hash<ZcDbHandle> {
  size_t operator()(const ZcDbHandle& h) const noexcept { return std::hash<uint64_t>()(h.value()); }
};
