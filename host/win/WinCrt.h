// WinCrt.h: the wide-character C run-time functions of Windows that have no standard name here, with the
// Windows meanings of printf conversions (%s wide) where they format.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cwchar>

#include "host/win/WinTypes.h"

// Numbers from text: leading number, 0 when there is none (as the Windows functions answer).
double _wtof(const wchar_t* text);
int _wtoi(const wchar_t* text);
long _wtol(const wchar_t* text);

// Comparison without regard to case (every letter, Polish ones included).
int _wcsicmp(const wchar_t* a, const wchar_t* b);
int _wcsnicmp(const wchar_t* a, const wchar_t* b, size_t count);
wchar_t* _wcsupr(wchar_t* text);
wchar_t* _wcslwr(wchar_t* text);

// Bounded copies: the destination is always terminated; 0 on success, an error number when cut short
// (the destination then holds the empty string, as the checked Windows functions leave it).
int wcscpy_s(wchar_t* dst, size_t size, const wchar_t* src);
int wcscat_s(wchar_t* dst, size_t size, const wchar_t* src);
int wcsncpy_s(wchar_t* dst, size_t size, const wchar_t* src, size_t count);
template <size_t N>
int wcscpy_s(wchar_t (&dst)[N], const wchar_t* src) { return wcscpy_s(dst, N, src); }
template <size_t N>
int wcscat_s(wchar_t (&dst)[N], const wchar_t* src) { return wcscat_s(dst, N, src); }

// Formatting into a buffer with the Windows conversions; answers the length, -1 when it did not fit (the
// buffer then holds the empty string).
int swprintf_s(wchar_t* buffer, size_t size, const wchar_t* format, ...);
int vswprintf_s(wchar_t* buffer, size_t size, const wchar_t* format, va_list args);
int _snwprintf(wchar_t* buffer, size_t count, const wchar_t* format, ...);
template <size_t N, typename... Args>
int swprintf_s(wchar_t (&buffer)[N], const wchar_t* format, Args... args) {
  return swprintf_s(buffer, N, format, args...);
}

// Integers to text in a radix from 2 to 36.
wchar_t* _itow(int value, wchar_t* buffer, int radix);
