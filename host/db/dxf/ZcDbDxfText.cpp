// ZcDbDxfText.cpp: UTF-8 and caret-notation conversions of DXF values.
// Decoding never fails: whatever bytes a file holds, the reader gets some text.
#include "host/db/dxf/ZcDbDxfText.h"

namespace {

// Length of the UTF-8 sequence at s[i] and its code point, or 0 when the bytes there are not valid UTF-8.
int utf8Sequence(std::string_view s, std::size_t i, char32_t& cp) {
  // Read as unsigned, since a plain char may be signed and a byte such as 0xC3 would then be
  // negative in the shifts below.
  auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char c = b(i);
  // The lead byte's top bits give the length: 0xC3 >> 5 is 6, so two bytes; 0xE2 >> 4 is 14, so
  // three. A continuation byte (10xxxxxx) matches none and gives 0.
  int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
  if (len == 0 || i + len > s.size()) return 0;
  if (len == 1) {
    cp = c;
    return 1;
  }
  // Keeps the payload bits of the lead byte: the mask is 0x1F, 0x0F or 0x07 for two, three or four
  // bytes. For C3 A9 this leaves 3, and the loop makes (3 << 6) | 0x29 = 0xE9.
  cp = c & (0x7F >> len);
  for (int k = 1; k < len; ++k) {
    if ((b(i + k) & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b(i + k) & 0x3F);
  }
  // The smallest code point that needs each length, by index; a longer form than needed, such as
  // C0 80 for 0, is refused.
  static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return len;
}

// Where wchar_t has 16 bits, a code point above 0xFFFF becomes a surrogate pair: 0x1F600 less
// 0x10000 is 0xF600, giving D83D and DE00.
void appendWide(std::wstring& out, char32_t cp) {
  if constexpr (sizeof(wchar_t) == 2) {
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out.push_back(static_cast<wchar_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<wchar_t>(0xDC00 + (cp & 0x3FF)));
      return;
    }
  }
  out.push_back(static_cast<wchar_t>(cp));
}

}  // namespace

std::wstring zcdbDxfDecodeUtf8(std::string_view utf8) {
  std::wstring out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    char32_t cp = 0;
    int len = utf8Sequence(utf8, i, cp);
    if (len == 0) {
      // Only this one byte is taken as Latin-1, and decoding resumes at the next, so valid
      // sequences after a bad byte are still read.
      cp = static_cast<unsigned char>(utf8[i]);
      len = 1;
    }
    appendWide(out, cp);
    i += len;
  }
  return out;
}

void zcdbDxfAppendUtf8(std::string& out, std::wstring_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t cp = static_cast<char32_t>(text[i]);
    if (sizeof(wchar_t) == 2 && cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() &&
        text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      // The increment inside the expression consumes the low half, so the loop does not see it
      // again.
      cp = 0x10000 + ((cp - 0xD800) << 10) + (static_cast<char32_t>(text[++i]) - 0xDC00);
    }
    // Pairs are joined by now, so a surrogate still here is unpaired.
    if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) cp = 0xFFFD;
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
}

std::string zcdbDxfEncodeUtf8(std::wstring_view text) {
  std::string out;
  out.reserve(text.size());
  zcdbDxfAppendUtf8(out, text);
  return out;
}

namespace {

// compare() stops at the end of the text, so a shorter tail is simply unequal.
bool startsEscape(std::string_view s, std::size_t i) { return s.compare(i, 3, "\\U+") == 0; }

// Two digits after "00" are enough, as the codes passed are below 0x20 or the backslash, 0x5C.
void appendEscape(std::string& out, unsigned code) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  out += "\\U+00";
  out.push_back(kHex[(code >> 4) & 15]);
  out.push_back(kHex[code & 15]);
}

int hexDigit(wchar_t c) {
  if (c >= L'0' && c <= L'9') return c - L'0';
  if (c >= L'A' && c <= L'F') return c - L'A' + 10;
  if (c >= L'a' && c <= L'f') return c - L'a' + 10;
  return -1;
}

}  // namespace

// Works byte by byte: the bytes of multi-byte characters are 0x80 or above and pass unchanged. A
// literal "\U+0041" becomes "\U+005CU+0041", which decodes back to the same text because a decoded
// backslash is not scanned again.
void zcdbDxfAppendEscaped(std::string& out, std::string_view utf8) {
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    auto u = static_cast<unsigned char>(utf8[i]);
    if (u < 0x20 || (u == '\\' && startsEscape(utf8, i))) appendEscape(out, u);
    else out.push_back(utf8[i]);
  }
}

std::wstring zcdbDxfDecodeEscapes(std::wstring_view text) {
  std::wstring out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text.compare(i, 3, L"\\U+") == 0 && i + 7 <= text.size()) {
      int code = 0;
      // The first character that is no hexadecimal digit sets the code to -1 and ends the loop;
      // the backslash is then copied as plain text.
      for (std::size_t k = i + 3; k < i + 7 && code >= 0; ++k) {
        int d = hexDigit(text[k]);
        code = d < 0 ? -1 : code * 16 + d;
      }
      if (code >= 0) {
        out.push_back(static_cast<wchar_t>(code));
        // Six here and one from the loop step over the seven characters of the escape.
        i += 6;
        continue;
      }
    }
    out.push_back(text[i]);
  }
  return out;
}
