// CString.cpp: the wide string class — pieces, searching, editing, case, comparison and formatting.
// Case folding uses the C.UTF-8 character classes so Polish letters fold, whatever the process locale.
#include "host/win/CString.h"

#include <algorithm>
#include <clocale>
#include <cwctype>
#include <locale.h>
#include <vector>

#include "host/win/WinAssert.h"
#include "host/win/WinResources.h"

namespace {

// Builds the locale once, on first use, and hands the same handle to every later caller. Static
// initialisation makes that first call safe from several threads. The handle is kept for the life
// of the program, so no caller may free it. If C.UTF-8 is not installed, plain "C" is used, which
// still gives a decimal point but knows fewer letters.
locale_t unicodeLocale() {
  static locale_t loc = [] {
    locale_t l = newlocale(LC_ALL_MASK, "C.UTF-8", static_cast<locale_t>(0));
    if (!l) l = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return l;
  }();
  return loc;
}

wchar_t upper(wchar_t c) { return static_cast<wchar_t>(towupper_l(static_cast<wint_t>(c), unicodeLocale())); }
wchar_t lower(wchar_t c) { return static_cast<wchar_t>(towlower_l(static_cast<wint_t>(c), unicodeLocale())); }
bool isSpace(wchar_t c) { return iswspace_l(static_cast<wint_t>(c), unicodeLocale()) != 0; }

// A null set holds nothing. The terminator is ruled out first because wcschr also finds the
// closing zero of the set, so an embedded zero character would otherwise count as a member.
bool inSet(const wchar_t* set, wchar_t c) { return set && c != L'\0' && std::wcschr(set, c) != nullptr; }

// Needs n >= 0; callers pass a length or what remains of one after a clamped start.
int clampIndex(int i, int n) { return std::clamp(i, 0, n); }

// The length modifier of one conversion as the Windows format reads it.
enum class Width { None, Short, Long, LongLong, Size };

// Steps p past the length modifier and returns its meaning for writeConversion to spell out.
// Modifiers that the C library reads by itself go straight to out. With "%I64d", p ends on 'd' and
// the result is LongLong, which becomes "%lld".
Width readLength(const wchar_t*& p, std::wstring& out) {
  // I64 and I32 must be tested before the bare I, or the digits would be left over and the '6'
  // taken for the conversion letter.
  if (p[0] == L'I' && p[1] == L'6' && p[2] == L'4') { p += 3; return Width::LongLong; }
  if (p[0] == L'I' && p[1] == L'3' && p[2] == L'2') { p += 3; return Width::None; }
  if (p[0] == L'I') { ++p; return Width::Size; }
  if (p[0] == L'h' && p[1] == L'h') { out += L"hh"; p += 2; return Width::Short; }
  if (p[0] == L'h') { ++p; return Width::Short; }
  if (p[0] == L'l' && p[1] == L'l') { p += 2; return Width::LongLong; }
  if (p[0] == L'l' || p[0] == L'w') { ++p; return Width::Long; }
  // Copied as they stand; None then keeps writeConversion from adding a second modifier.
  if (*p == L'L' || *p == L'z' || *p == L'j' || *p == L't') { out += *p++; return Width::None; }
  return Width::None;
}

// Finishes one conversion after its flags, width and precision are in out. Text conversions are
// decided by letter case and modifier together, numeric ones by the modifier alone.
void writeConversion(Width width, wchar_t conv, std::wstring& out) {
  const bool text = conv == L's' || conv == L'S' || conv == L'c' || conv == L'C';
  if (text) {
    // Lower case: wide unless 'h'; upper case: narrow unless 'l'.
    const bool lowerCase = conv == L's' || conv == L'c';
    // So %s gives %ls, %hs gives %s, %S gives %s and %lS gives %ls.
    const bool wide = lowerCase ? width != Width::Short : width == Width::Long;
    if (wide) out += L'l';
    out += static_cast<wchar_t>(lowerCase ? conv : conv + (L'a' - L'A'));
    return;
  }
  switch (width) {
    case Width::Short: out += L'h'; break;
    case Width::Long: out += L'l'; break;
    case Width::LongLong: out += L"ll"; break;
    case Width::Size: out += L'z'; break;
    case Width::None: break;
  }
  out += conv;
}

}  // namespace

// Walks the format once, copying ordinary text, flags, widths and precisions unchanged and
// rewriting just the modifier and letter. For example "%-5s|%I64d" becomes "%-5ls|%lld". A null
// format gives an empty string. The order and number of arguments stay the same, including those
// taken by '*'.
std::wstring zcwinPortableFormat(const wchar_t* format) {
  std::wstring out;
  if (!format) return out;
  for (const wchar_t* p = format; *p;) {
    if (*p != L'%') { out += *p++; continue; }
    out += *p++;
    // Both percent signs are kept, since the result is itself a format and vswprintf still has to
    // turn them into one.
    if (*p == L'%') { out += *p++; continue; }
    while (*p && std::wcschr(L"-+ #0'", *p)) out += *p++;
    while (*p == L'*' || (*p >= L'0' && *p <= L'9')) out += *p++;
    if (*p == L'.') {
      out += *p++;
      while (*p == L'*' || (*p >= L'0' && *p <= L'9')) out += *p++;
    }
    const Width width = readLength(p, out);
    // The format ended inside a conversion; going on would step past the terminator.
    if (!*p) break;
    writeConversion(width, *p++, out);
  }
  return out;
}

locale_t zcwinCLocale() { return unicodeLocale(); }

// Formats into a growing buffer until the text fits. The locale is switched with uselocale, which
// affects the calling thread alone, and each return must put the previous one back. The caller
// keeps ownership of args and ends it.
std::wstring zcwinFormatV(const wchar_t* format, va_list args) {
  const std::wstring portable = zcwinPortableFormat(format);
  // Numbers with a decimal point and narrow text read as UTF-8, whatever locale the program has set.
  const locale_t previous = uselocale(unicodeLocale());
  std::vector<wchar_t> buffer(256);
  for (;;) {
    // vswprintf uses up the list it is given, so every try needs a fresh copy of args.
    va_list copy;
    va_copy(copy, args);
    const int n = std::vswprintf(buffer.data(), buffer.size(), portable.c_str(), copy);
    va_end(copy);
    if (n >= 0) {
      uselocale(previous);
      return std::wstring(buffer.data(), static_cast<size_t>(n));
    }
    // vswprintf answers -1 both for "too small" and for a conversion it cannot encode; stop growing at 1M.
    if (buffer.size() >= (1u << 20)) {
      uselocale(previous);
      return std::wstring();
    }
    // The sizes run 256, 1024, 4096 and so on; the sixth growth reaches 1048576, the last size
    // tried.
    buffer.resize(buffer.size() * 4);
  }
}

// Treats each wchar_t as one whole code point, so surrogate pairs are not joined. For example
// U+0142 takes the two-byte branch: 0xC0 | 5 gives C5 and 0x80 | 2 gives 82.
std::string zcwinToUtf8(std::wstring_view text) {
  std::string out;
  out.reserve(text.size());
  for (wchar_t wc : text) {
    auto c = static_cast<char32_t>(wc);
    // Surrogates and values above the Unicode range have no UTF-8 form, so each becomes the
    // replacement character.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// Decodes one sequence per turn and does not stop at bad input: a byte that cannot start or
// complete a sequence becomes U+FFFD and decoding resumes at the next byte.
std::wstring zcwinFromUtf8(std::string_view text) {
  std::wstring out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    const auto b = static_cast<unsigned char>(text[i]);
    // The number of continuation bytes that the lead byte promises, or -1 when it cannot be a lead
    // byte.
    const int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
    // The second test catches a sequence cut off by the end of the text, before the loop below
    // would read past it.
    if (extra < 0 || i + static_cast<size_t>(extra) >= text.size()) {
      out += L'\uFFFD';
      ++i;
      continue;
    }
    // Keeps the lead byte's payload bits: five, four or three of them as the sequence gets longer.
    char32_t c = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      const auto cb = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
      if ((cb & 0xC0) != 0x80) { ok = false; break; }
      c = (c << 6) | (cb & 0x3F);
    }
    // Skips the lead byte alone, so the byte that broke the sequence is read afresh: C5 41 gives
    // U+FFFD and then 'A'.
    if (!ok) { out += L'\uFFFD'; ++i; continue; }
    out += static_cast<wchar_t>(c);
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

CString::CString(const char* utf8) : text_(utf8 ? zcwinFromUtf8(utf8) : L"") {}

std::string CString::ToUtf8() const { return zcwinToUtf8(text_); }

wchar_t CString::GetAt(int index) const {
  ZCWIN_ASSERT(index >= 0 && index < GetLength());
  return text_[static_cast<size_t>(index)];
}

void CString::SetAt(int index, wchar_t ch) {
  if (index >= 0 && index < GetLength()) text_[static_cast<size_t>(index)] = ch;
}

// Growing pads with zeros and changes GetLength() at once, so ReleaseBuffer must follow to set the
// real length. The pointer is good until the string is next changed in size.
wchar_t* CString::GetBuffer(int minLength) {
  if (minLength > GetLength()) text_.resize(static_cast<size_t>(minLength), L'\0');
  return text_.data();
}

wchar_t* CString::GetBufferSetLength(int length) {
  text_.resize(static_cast<size_t>(std::max(length, 0)), L'\0');
  return text_.data();
}

// Can shorten but not lengthen. After GetBuffer(260) and writing "abc", the default argument finds
// the first zero and leaves length 3.
void CString::ReleaseBuffer(int newLength) {
  if (newLength < 0) newLength = static_cast<int>(std::wcslen(text_.c_str()));
  text_.resize(static_cast<size_t>(std::min(newLength, GetLength())));
}

CString CString::Left(int count) const { return CString(text_.substr(0, static_cast<size_t>(clampIndex(count, GetLength())))); }

CString CString::Mid(int first) const { return Mid(first, GetLength()); }

// The count is clamped to what remains after the clamped start, so no argument is out of range:
// Mid(4, 10) of "abcdef" gives "ef".
CString CString::Mid(int first, int count) const {
  const int from = clampIndex(first, GetLength());
  const int n = clampIndex(count, GetLength() - from);
  return CString(text_.substr(static_cast<size_t>(from), static_cast<size_t>(n)));
}

CString CString::Right(int count) const {
  const int n = clampIndex(count, GetLength());
  return CString(text_.substr(static_cast<size_t>(GetLength() - n)));
}

CString CString::SpanIncluding(const wchar_t* charSet) const {
  int n = 0;
  while (n < GetLength() && inSet(charSet, text_[static_cast<size_t>(n)])) ++n;
  return Left(n);
}

// With a null set nothing stops the scan, so the whole string comes back, whereas SpanIncluding
// gives an empty one.
CString CString::SpanExcluding(const wchar_t* charSet) const {
  int n = 0;
  while (n < GetLength() && !inSet(charSet, text_[static_cast<size_t>(n)])) ++n;
  return Left(n);
}

// Runs of delimiters count as one, so no empty token is returned in mid-string. On "a,,b" with
// ",", the first call gives "a" and start 2, the second "b" and start 5, and the third sets -1.
// Callers should test start after each call, since the last token still leaves it positive.
CString CString::Tokenize(const wchar_t* delimiters, int& start) const {
  if (start < 0 || start >= GetLength()) { start = -1; return CString(); }
  int from = start;
  while (from < GetLength() && inSet(delimiters, text_[static_cast<size_t>(from)])) ++from;
  if (from >= GetLength()) { start = -1; return CString(); }
  int to = from;
  while (to < GetLength() && !inSet(delimiters, text_[static_cast<size_t>(to)])) ++to;
  start = to + 1;
  return Mid(from, to - from);
}

int CString::Find(wchar_t ch, int start) const {
  if (start < 0 || start >= GetLength()) return -1;
  const size_t at = text_.find(ch, static_cast<size_t>(start));
  return at == std::wstring::npos ? -1 : static_cast<int>(at);
}

int CString::Find(const wchar_t* sub, int start) const {
  // Unlike the search for a character, a start equal to the length is accepted, so an empty sub is
  // found there.
  if (!sub || start < 0 || start > GetLength()) return -1;
  const size_t at = text_.find(sub, static_cast<size_t>(start));
  return at == std::wstring::npos ? -1 : static_cast<int>(at);
}

int CString::ReverseFind(wchar_t ch) const {
  const size_t at = text_.rfind(ch);
  return at == std::wstring::npos ? -1 : static_cast<int>(at);
}

int CString::FindOneOf(const wchar_t* charSet) const {
  if (!charSet) return -1;
  const size_t at = text_.find_first_of(charSet);
  return at == std::wstring::npos ? -1 : static_cast<int>(at);
}

int CString::Replace(wchar_t oldCh, wchar_t newCh) {
  int count = 0;
  for (wchar_t& c : text_) {
    if (c == oldCh) c = newCh, ++count;
  }
  return count;
}

// Scans left to right without looking again at inserted text, so newText may contain oldText.
// Matches do not overlap: replacing "aa" by "b" in "aaa" gives "ba" and count 1. A null newText
// deletes the matches.
int CString::Replace(const wchar_t* oldText, const wchar_t* newText) {
  if (!oldText || !*oldText) return 0;
  // Copies, so that either argument may point into this string.
  const std::wstring from(oldText), to(newText ? newText : L"");
  int count = 0;
  std::wstring out;
  size_t pos = 0;
  for (size_t at; (at = text_.find(from, pos)) != std::wstring::npos; pos = at + from.size(), ++count) {
    out.append(text_, pos, at - pos);
    out += to;
  }
  if (count == 0) return 0;
  out.append(text_, pos, std::wstring::npos);
  text_ = std::move(out);
  return count;
}

int CString::Remove(wchar_t ch) {
  const auto before = text_.size();
  std::erase(text_, ch);
  return static_cast<int>(before - text_.size());
}

// An index below zero inserts at the front, one past the end appends.
int CString::Insert(int index, wchar_t ch) {
  text_.insert(static_cast<size_t>(clampIndex(index, GetLength())), 1, ch);
  return GetLength();
}

int CString::Insert(int index, const wchar_t* text) {
  if (text) text_.insert(static_cast<size_t>(clampIndex(index, GetLength())), text);
  return GetLength();
}

int CString::Delete(int index, int count) {
  const int from = clampIndex(index, GetLength());
  const int n = clampIndex(count, GetLength() - from);
  text_.erase(static_cast<size_t>(from), static_cast<size_t>(n));
  return GetLength();
}

CString& CString::TrimLeft() {
  size_t n = 0;
  while (n < text_.size() && isSpace(text_[n])) ++n;
  text_.erase(0, n);
  return *this;
}

// Goes through the set version with a set of one character; a zero character makes the set empty
// and trims nothing.
CString& CString::TrimLeft(wchar_t ch) {
  const wchar_t set[2] = {ch, L'\0'};
  return TrimLeft(set);
}

CString& CString::TrimLeft(const wchar_t* chars) {
  size_t n = 0;
  while (n < text_.size() && inSet(chars, text_[n])) ++n;
  text_.erase(0, n);
  return *this;
}

CString& CString::TrimRight() {
  while (!text_.empty() && isSpace(text_.back())) text_.pop_back();
  return *this;
}

CString& CString::TrimRight(wchar_t ch) {
  const wchar_t set[2] = {ch, L'\0'};
  return TrimRight(set);
}

CString& CString::TrimRight(const wchar_t* chars) {
  while (!text_.empty() && inSet(chars, text_.back())) text_.pop_back();
  return *this;
}

// The right end goes first, so that fewer characters have to be moved when the front is erased.
CString& CString::Trim() { return TrimRight().TrimLeft(); }
CString& CString::Trim(wchar_t ch) { return TrimRight(ch).TrimLeft(ch); }
CString& CString::Trim(const wchar_t* chars) { return TrimRight(chars).TrimLeft(chars); }

CString& CString::MakeUpper() {
  for (wchar_t& c : text_) c = upper(c);
  return *this;
}

CString& CString::MakeLower() {
  for (wchar_t& c : text_) c = lower(c);
  return *this;
}

CString& CString::MakeReverse() {
  std::reverse(text_.begin(), text_.end());
  return *this;
}

void CString::Truncate(int length) {
  if (length >= 0 && length < GetLength()) text_.resize(static_cast<size_t>(length));
}

// Compares by character value over the full length and reduces the result to -1, 0 or 1; null
// counts as empty.
int CString::Compare(const wchar_t* other) const {
  const int r = text_.compare(other ? other : L"");
  return r < 0 ? -1 : r > 0 ? 1 : 0;
}

int CString::CompareNoCase(const wchar_t* other) const { return zcwinCompareNoCase(text_.c_str(), other); }

std::wstring zcwinToLower(std::wstring_view text) {
  std::wstring out(text);
  for (wchar_t& c : out) c = lower(c);
  return out;
}

std::wstring zcwinToUpper(std::wstring_view text) {
  std::wstring out(text);
  for (wchar_t& c : out) c = upper(c);
  return out;
}

// Compares lowered characters one by one, null counting as empty. A prefix sorts first because its
// terminator is the smaller value. The order is by code value and not alphabetical: U+0142 comes
// after 'z'.
int zcwinCompareNoCase(const wchar_t* a, const wchar_t* b) {
  if (!a) a = L"";
  if (!b) b = L"";
  for (;; ++a, ++b) {
    const wchar_t la = lower(*a), lb = lower(*b);
    if (la != lb) return la < lb ? -1 : 1;
    if (la == L'\0') return 0;
  }
}

void CString::FormatV(const wchar_t* format, va_list args) { text_ = zcwinFormatV(format, args); }

// The new text is complete before it replaces the old, so the string may be one of its own
// arguments.
void CString::FormatRaw(const wchar_t* format, ...) {
  va_list args;
  va_start(args, format);
  text_ = zcwinFormatV(format, args);
  va_end(args);
}

// Cleared before the lookup, so a missing id leaves the string empty and not with its former text.
BOOL CString::LoadString(UINT id) {
  text_.clear();
  const wchar_t* found = zcwinFindStringInChain(id);
  if (!found) return FALSE;
  text_ = found;
  return TRUE;
}
