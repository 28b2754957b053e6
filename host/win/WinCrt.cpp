// WinCrt.cpp: the Windows wide-character run-time functions over the standard library and the host's
// one formatter.
#include "host/win/WinCrt.h"

#include <algorithm>
#include <cerrno>
#include <cwctype>
#include <string>

#include "host/win/CString.h"

// Converts, compares, copies and formats wide text under the Windows function names. The bounded
// copies build on one another: wcscat_s calls wcscpy_s on the tail of the destination, and
// wcscpy_s calls wcsncpy_s, which does the size check. The printf family first formats into a
// std::wstring through zcwinFormatV and only then compares the length with the caller's buffer, so
// the functions differ just in what they do when the text is too long.
double _wtof(const wchar_t* text) { return text ? wcstod_l(text, nullptr, zcwinCLocale()) : 0.0; }
int _wtoi(const wchar_t* text) { return static_cast<int>(_wtol(text)); }
long _wtol(const wchar_t* text) { return text ? std::wcstol(text, nullptr, 10) : 0; }

int _wcsicmp(const wchar_t* a, const wchar_t* b) { return zcwinCompareNoCase(a, b); }

// Cuts both texts to at most count characters and compares the copies, so a null counts as empty
// and a count of 0 makes any two texts equal.
int _wcsnicmp(const wchar_t* a, const wchar_t* b, size_t count) {
  const std::wstring sa(a ? a : L""), sb(b ? b : L"");
  return zcwinCompareNoCase(sa.substr(0, std::min(count, sa.size())).c_str(),
                            sb.substr(0, std::min(count, sb.size())).c_str());
}

wchar_t* _wcsupr(wchar_t* text) {
  if (text) {
    const std::wstring up = zcwinToUpper(text);
    std::wmemcpy(text, up.c_str(), up.size());
  }
  return text;
}

wchar_t* _wcslwr(wchar_t* text) {
  if (text) {
    const std::wstring low = zcwinToLower(text);
    std::wmemcpy(text, low.c_str(), low.size());
  }
  return text;
}

int wcsncpy_s(wchar_t* dst, size_t size, const wchar_t* src, size_t count) {
  if (!dst || size == 0) return EINVAL;
  if (!src) {
    dst[0] = L'\0';
    return EINVAL;
  }
  const size_t n = std::min(std::wcslen(src), count);
  // The terminator needs a place too: four characters fit a size of 5 but not a size of 4.
  if (n >= size) {
    dst[0] = L'\0';
    return ERANGE;
  }
  std::wmemcpy(dst, src, n);
  dst[n] = L'\0';
  return 0;
}

int wcscpy_s(wchar_t* dst, size_t size, const wchar_t* src) {
  return wcsncpy_s(dst, size, src, src ? std::wcslen(src) : 0);
}

int wcscat_s(wchar_t* dst, size_t size, const wchar_t* src) {
  if (!dst || size == 0) return EINVAL;
  const size_t have = std::wcslen(dst);
  if (have >= size) return EINVAL;
  // A failed append empties the whole destination, not just the tail that wcscpy_s was given.
  return wcscpy_s(dst + have, size - have, src) == 0 ? 0 : (dst[0] = L'\0', ERANGE);
}

int vswprintf_s(wchar_t* buffer, size_t size, const wchar_t* format, va_list args) {
  if (!buffer || size == 0) return -1;
  const std::wstring text = zcwinFormatV(format, args);
  if (text.size() >= size) {
    buffer[0] = L'\0';
    return -1;
  }
  std::wmemcpy(buffer, text.c_str(), text.size() + 1);
  return static_cast<int>(text.size());
}

int swprintf_s(wchar_t* buffer, size_t size, const wchar_t* format, ...) {
  va_list args;
  va_start(args, format);
  const int n = vswprintf_s(buffer, size, format, args);
  va_end(args);
  return n;
}

int _snwprintf(wchar_t* buffer, size_t count, const wchar_t* format, ...) {
  va_list args;
  va_start(args, format);
  const std::wstring text = zcwinFormatV(format, args);
  va_end(args);
  if (!buffer) return -1;
  // As Windows does: as much as fits, terminated only when there was room.
  const size_t n = std::min(text.size(), count);
  std::wmemcpy(buffer, text.c_str(), n);
  if (n < count) buffer[n] = L'\0';
  // With a count of 4, "abcd" fills the buffer without a terminator and answers 4, while "abcde"
  // stores "abcd" and answers -1.
  return text.size() > count ? -1 : static_cast<int>(text.size());
}

wchar_t* _itow(int value, wchar_t* buffer, int radix) {
  if (!buffer) return buffer;
  if (radix < 2 || radix > 36) radix = 10;
  std::wstring digits;
  // Only radix 10 writes a sign. Other radixes show the unsigned bit pattern, so -1 in radix 16
  // gives "ffffffff".
  const bool negative = value < 0 && radix == 10;
  unsigned long v = negative ? static_cast<unsigned long>(-static_cast<long>(value)) : static_cast<unsigned>(value);
  // Digits come out lowest first and are reversed below; testing v after the body makes 0 give "0"
  // instead of an empty text.
  do {
    const unsigned d = static_cast<unsigned>(v % static_cast<unsigned>(radix));
    digits += static_cast<wchar_t>(d < 10 ? L'0' + d : L'a' + d - 10);
    v /= static_cast<unsigned>(radix);
  } while (v);
  if (negative) digits += L'-';
  std::reverse(digits.begin(), digits.end());
  std::wmemcpy(buffer, digits.c_str(), digits.size() + 1);
  return buffer;
}
