// WinTypes.h: the Windows-style scalar and handle types the module and the dialogs are written against.
// Text types are wide; handles are opaque pointers; geometry helpers (CPoint, CSize, CRect) are plain values.
#pragma once

#include <cstdint>
#include <cwchar>

using BOOL = int;
#ifndef TRUE
// BOOL is a plain int, so any non-zero value counts as true; test against FALSE rather than
// comparing with TRUE.
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = unsigned int;
using LONG = std::int32_t;
using ULONG = std::uint32_t;
using LONGLONG = std::int64_t;
using ULONGLONG = std::uint64_t;
using INT_PTR = std::intptr_t;
using UINT_PTR = std::uintptr_t;
using LONG_PTR = std::intptr_t;
using DWORD_PTR = std::uintptr_t;
using WPARAM = UINT_PTR;
using LPARAM = LONG_PTR;
using LRESULT = LONG_PTR;
using HRESULT = LONG;
using LCID = DWORD;
using LANGID = WORD;

using WCHAR = wchar_t;
using TCHAR = wchar_t;
using LPWSTR = wchar_t*;
using LPCWSTR = const wchar_t*;
using LPTSTR = wchar_t*;
using LPCTSTR = const wchar_t*;
using LPSTR = char*;
using LPCSTR = const char*;
using LPVOID = void*;
using LPCVOID = const void*;
using LPBYTE = BYTE*;
using LPDWORD = DWORD*;

#ifndef _T
// The ## pastes L onto the argument before any macro expansion, so _T("a") gives L"a", while
// _T(NAME) gives the identifier LNAME.
#define _T(x) L##x
#endif
#ifndef _TEXT
#define _TEXT(x) L##x
#endif
#ifndef MAX_PATH
#define MAX_PATH 260
#endif

// Handles: distinct opaque pointer types, so they cannot be mixed up silently.
#define KROJA_DECLARE_HANDLE(name) \
  struct name##__ {                \
    int unused;                    \
  };                               \
  using name = name##__*
// Expands to a struct HINSTANCE__ and an alias HINSTANCE for a pointer to it. As each handle gets
// its own struct, passing an HWND where an HMENU is expected does not compile.
KROJA_DECLARE_HANDLE(HINSTANCE);
KROJA_DECLARE_HANDLE(HWND);
KROJA_DECLARE_HANDLE(HKEY);
KROJA_DECLARE_HANDLE(HMENU);
KROJA_DECLARE_HANDLE(HICON);
KROJA_DECLARE_HANDLE(HBITMAP);
KROJA_DECLARE_HANDLE(HCURSOR);
KROJA_DECLARE_HANDLE(HFONT);
KROJA_DECLARE_HANDLE(HDC);
#undef KROJA_DECLARE_HANDLE
using HMODULE = HINSTANCE;
using HANDLE = void*;
// All bits set, hence different from nullptr: a null check does not catch this value.
#define INVALID_HANDLE_VALUE (reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(-1)))

// Colours: 0x00BBGGRR as the Windows helpers pack them.
using COLORREF = DWORD;
// Red sits in the lowest byte: RGB(255, 128, 0) is 0x000080FF. The top byte stays 0.
constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) {
  return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) | (static_cast<COLORREF>(b) << 16);
}
constexpr BYTE GetRValue(COLORREF c) { return static_cast<BYTE>(c & 0xFF); }
constexpr BYTE GetGValue(COLORREF c) { return static_cast<BYTE>((c >> 8) & 0xFF); }
constexpr BYTE GetBValue(COLORREF c) { return static_cast<BYTE>((c >> 16) & 0xFF); }

constexpr WORD LOWORD(DWORD_PTR v) { return static_cast<WORD>(v & 0xFFFF); }
// Bits above the lower 32 are dropped: 0x12345678 gives 0x1234 here and 0x5678 from LOWORD. The
// result is unsigned, so a packed -1 comes back as 65535 unless cast to a signed 16-bit type.
constexpr WORD HIWORD(DWORD_PTR v) { return static_cast<WORD>((v >> 16) & 0xFFFF); }
// Widened before the shift, because a WORD promotes to signed int and a high word of 0x8000 or
// more would not fit there.
constexpr DWORD MAKELONG(WORD lo, WORD hi) { return static_cast<DWORD>(lo) | (static_cast<DWORD>(hi) << 16); }

struct POINT {
  LONG x = 0;
  LONG y = 0;
};
struct SIZE {
  LONG cx = 0;
  LONG cy = 0;
};
struct RECT {
  LONG left = 0;
  LONG top = 0;
  LONG right = 0;
  LONG bottom = 0;
};
using LPPOINT = POINT*;
using LPRECT = RECT*;
using LPCRECT = const RECT*;

struct CPoint : POINT {
  CPoint() = default;
  CPoint(LONG px, LONG py) : POINT{px, py} {}
  CPoint(POINT p) : POINT(p) {}
  bool operator==(const CPoint& o) const { return x == o.x && y == o.y; }
  CPoint operator+(const CPoint& o) const { return {x + o.x, y + o.y}; }
  CPoint operator-(const CPoint& o) const { return {x - o.x, y - o.y}; }
  void Offset(LONG dx, LONG dy) { x += dx, y += dy; }
};

struct CSize : SIZE {
  CSize() = default;
  CSize(LONG w, LONG h) : SIZE{w, h} {}
  CSize(SIZE s) : SIZE(s) {}
  bool operator==(const CSize& o) const { return cx == o.cx && cy == o.cy; }
};

struct CRect : RECT {
  CRect() = default;
  CRect(LONG l, LONG t, LONG r, LONG b) : RECT{l, t, r, b} {}
  CRect(const RECT& r) : RECT(r) {}
  // The far edges are origin plus size: (10, 20) with 30 x 40 gives 10, 20, 40, 60.
  CRect(POINT topLeft, SIZE size) : RECT{topLeft.x, topLeft.y, topLeft.x + size.cx, topLeft.y + size.cy} {}
  LONG Width() const { return right - left; }
  LONG Height() const { return bottom - top; }
  CSize Size() const { return {Width(), Height()}; }
  CPoint TopLeft() const { return {left, top}; }
  CPoint BottomRight() const { return {right, bottom}; }
  // Integer division rounds towards zero: edges 0 and 5 give 2, edges -5 and 0 give -2.
  CPoint CenterPoint() const { return {(left + right) / 2, (top + bottom) / 2}; }
  // Inverted rectangles count as empty too, since Width and Height may be negative and nothing
  // here normalises the edges.
  bool IsRectEmpty() const { return right <= left || bottom <= top; }
  // Left and top belong to the rectangle, right and bottom do not, so of two rectangles sharing an
  // edge only one contains a point on it.
  bool PtInRect(POINT p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
  void OffsetRect(LONG dx, LONG dy) { left += dx, right += dx, top += dy, bottom += dy; }
  // Each side moves, so the width shrinks by twice dx: 10 wide with dx 3 leaves 4, and with dx 6
  // leaves -2, as nothing is clamped.
  void DeflateRect(LONG dx, LONG dy) { left += dx, right -= dx, top += dy, bottom -= dy; }
  void InflateRect(LONG dx, LONG dy) { DeflateRect(-dx, -dy); }
  void SetRect(LONG l, LONG t, LONG r, LONG b) { left = l, top = t, right = r, bottom = b; }
  bool operator==(const CRect& o) const {
    return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
  }
  // Points at this object itself: writes through it change the rectangle, and it is valid only as
  // long as the rectangle lives.
  operator LPRECT() { return this; }
  operator LPCRECT() const { return this; }
};
