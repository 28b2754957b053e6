// ZcDbHandle.cpp: hexadecimal text of handles.
#include "host/db/ZcDbHandle.h"

#include <cwchar>

// Converts handles between 64-bit values and hexadecimal text. Parsing builds a local value and
// stores it only after every character passes, so bad text leaves the null handle; the limit of 16
// digits fits 64 bits exactly.
ZcDbHandle::ZcDbHandle(const wchar_t* text) {
  if (!text) return;
  size_t n = std::wcslen(text);
  if (n == 0 || n > 16) return;
  uint64_t v = 0;
  for (size_t i = 0; i < n; ++i) {
    wchar_t c = text[i];
    unsigned digit;
    if (c >= L'0' && c <= L'9') digit = static_cast<unsigned>(c - L'0');
    else if (c >= L'A' && c <= L'F') digit = static_cast<unsigned>(c - L'A' + 10);
    else if (c >= L'a' && c <= L'f') digit = static_cast<unsigned>(c - L'a' + 10);
    else return;
    v = (v << 4) | digit;
  }
  m_value = v;
}

std::wstring ZcDbHandle::text() const {
  wchar_t buf[17];
  getIntoAsciiBuffer(buf, 17);
  return buf;
}

void ZcDbHandle::getIntoAsciiBuffer(wchar_t* buffer, size_t size) const {
  static const wchar_t kDigits[] = L"0123456789ABCDEF";
  wchar_t tmp[17];
  int n = 0;
  uint64_t v = m_value;
  // Digits come out lowest first: 2AF fills tmp with F, A, 2 and is then copied backwards. Testing
  // after the first pass gives zero its single digit.
  do {
    tmp[n++] = kDigits[v & 0xF];
    v >>= 4;
  } while (v != 0);
  size_t out = 0;
  while (n > 0 && out + 1 < size) buffer[out++] = tmp[--n];
  if (size > 0) buffer[out] = L'\0';
}
