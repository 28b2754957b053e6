// CString.h: the wide, value-semantics string class the module's code is written against, with the
// MFC-style member names; Format takes printf-style wide formats where %s means a wide string.
#pragma once

#include <locale.h>

#include <cstdarg>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "host/win/WinTypes.h"

class CString {
 public:
  CString() = default;
  CString(const wchar_t* text) : text_(text ? text : L"") {}
  CString(const wchar_t* text, int length) : text_(text ? std::wstring(text, static_cast<size_t>(length)) : L"") {}
  CString(wchar_t ch, int repeat = 1) : text_(static_cast<size_t>(repeat > 0 ? repeat : 0), ch) {}
  CString(std::wstring text) : text_(std::move(text)) {}
  CString(std::wstring_view text) : text_(text) {}
  // Narrow text is taken as UTF-8.
  explicit CString(const char* utf8);

  // Length and content.
  int GetLength() const { return static_cast<int>(text_.size()); }
  bool IsEmpty() const { return text_.empty(); }
  void Empty() { text_.clear(); }
  const wchar_t* GetString() const { return text_.c_str(); }
  operator LPCTSTR() const { return text_.c_str(); }
  const std::wstring& str() const { return text_; }
  std::string ToUtf8() const;

  wchar_t GetAt(int index) const;
  void SetAt(int index, wchar_t ch);
  wchar_t operator[](int index) const { return GetAt(index); }

  // Direct buffer access: GetBuffer(n) gives room for n characters plus a terminator; ReleaseBuffer(-1)
  // takes the length up to the first terminator.
  wchar_t* GetBuffer(int minLength = 0);
  wchar_t* GetBufferSetLength(int length);
  void ReleaseBuffer(int newLength = -1);

  // Pieces.
  CString Left(int count) const;
  CString Mid(int first) const;
  CString Mid(int first, int count) const;
  CString Right(int count) const;
  CString SpanIncluding(const wchar_t* charSet) const;
  CString SpanExcluding(const wchar_t* charSet) const;
  // Tokenize: the next token after start, skipping leading delimiters; start becomes -1 at the end.
  CString Tokenize(const wchar_t* delimiters, int& start) const;

  // Searching: positions or -1.
  int Find(wchar_t ch, int start = 0) const;
  int Find(const wchar_t* sub, int start = 0) const;
  int ReverseFind(wchar_t ch) const;
  int FindOneOf(const wchar_t* charSet) const;

  // Editing; counts are of characters replaced, removed or the new length.
  int Replace(wchar_t oldCh, wchar_t newCh);
  int Replace(const wchar_t* oldText, const wchar_t* newText);
  int Remove(wchar_t ch);
  int Insert(int index, wchar_t ch);
  int Insert(int index, const wchar_t* text);
  int Delete(int index, int count = 1);
  CString& Trim();
  CString& Trim(wchar_t ch);
  CString& Trim(const wchar_t* chars);
  CString& TrimLeft();
  CString& TrimLeft(wchar_t ch);
  CString& TrimLeft(const wchar_t* chars);
  CString& TrimRight();
  CString& TrimRight(wchar_t ch);
  CString& TrimRight(const wchar_t* chars);
  CString& MakeUpper();
  CString& MakeLower();
  CString& MakeReverse();
  void Truncate(int length);

  // Comparison: <0, 0, >0. CompareNoCase folds case of every letter, Polish ones included.
  int Compare(const wchar_t* other) const;
  int CompareNoCase(const wchar_t* other) const;

  // Formatting. CString and std::wstring arguments may be passed directly; they are given as wide text.
  template <typename... Args>
  void Format(const wchar_t* format, Args&&... args) {
    FormatRaw(format, Pass(std::forward<Args>(args))...);
  }
  template <typename... Args>
  void Format(UINT formatId, Args&&... args) {
    CString format;
    format.LoadString(formatId);
    FormatRaw(format.GetString(), Pass(std::forward<Args>(args))...);
  }
  template <typename... Args>
  void AppendFormat(const wchar_t* format, Args&&... args) {
    CString more;
    more.FormatRaw(format, Pass(std::forward<Args>(args))...);
    text_ += more.text_;
  }
  void FormatV(const wchar_t* format, va_list args);

  // Loads text number id from the current resource handle's string table; false (and empty) when missing.
  BOOL LoadString(UINT id);

  CString& operator+=(const CString& other) { text_ += other.text_; return *this; }
  CString& operator+=(const wchar_t* other) { if (other) text_ += other; return *this; }
  CString& operator+=(wchar_t ch) { text_ += ch; return *this; }

  friend CString operator+(const CString& a, const CString& b) { return CString(a.text_ + b.text_); }
  friend CString operator+(const CString& a, const wchar_t* b) { CString r(a); r += b; return r; }
  friend CString operator+(const wchar_t* a, const CString& b) { CString r(a); r += b; return r; }
  friend CString operator+(const CString& a, wchar_t b) { CString r(a); r += b; return r; }
  friend CString operator+(wchar_t a, const CString& b) { CString r(a); r += b; return r; }

  friend bool operator==(const CString& a, const CString& b) { return a.text_ == b.text_; }
  friend bool operator==(const CString& a, const wchar_t* b) { return a.text_ == (b ? b : L""); }
  friend bool operator!=(const CString& a, const CString& b) { return !(a == b); }
  friend bool operator!=(const CString& a, const wchar_t* b) { return !(a == b); }
  friend bool operator<(const CString& a, const CString& b) { return a.text_ < b.text_; }
  friend bool operator>(const CString& a, const CString& b) { return b < a; }
  friend bool operator<=(const CString& a, const CString& b) { return !(b < a); }
  friend bool operator>=(const CString& a, const CString& b) { return !(a < b); }

 private:
  void FormatRaw(const wchar_t* format, ...);

  template <typename T>
  static decltype(auto) Pass(T&& value) {
    using Plain = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<Plain, CString>) {
      return value.GetString();
    } else if constexpr (std::is_same_v<Plain, std::wstring>) {
      return value.c_str();
    } else {
      static_assert(std::is_trivially_copyable_v<Plain>, "only plain values can be formatted");
      return std::forward<T>(value);
    }
  }

  std::wstring text_;
};

template <>
struct std::hash<CString> {
  size_t operator()(const CString& s) const noexcept { return std::hash<std::wstring>{}(s.str()); }
};

// Converts a printf-style format with the Windows meanings (%s wide, %S narrow, %I64d) to the C library's
// wide-format meanings (%ls wide, %s narrow, %lld). Exposed for the host's own printers.
std::wstring zcwinPortableFormat(const wchar_t* format);
// Formats into a wide string with the Windows meanings of the conversions.
std::wstring zcwinFormatV(const wchar_t* format, va_list args);

// The locale the host formats and parses numbers in: "C" numbers, UTF-8 characters.
locale_t zcwinCLocale();

// UTF-8 <-> wide conversions used throughout the host.
std::string zcwinToUtf8(std::wstring_view text);
std::wstring zcwinFromUtf8(std::string_view text);

// Case folding of every letter (Polish ones included), whatever the process locale.
std::wstring zcwinToLower(std::wstring_view text);
std::wstring zcwinToUpper(std::wstring_view text);
int zcwinCompareNoCase(const wchar_t* a, const wchar_t* b);
