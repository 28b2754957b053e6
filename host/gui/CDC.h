// CDC.h: drawing objects and the device context — fonts, brushes, pens, bitmaps, and a CDC that paints
// with cairo onto a picture or a bitmap and, with no surface, only records what was asked of it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/gui/ZcGuiWinDefs.h"
#include "host/win/CString.h"

class CWnd;
class CDC;
struct _cairo;
using cairo_t = struct _cairo;

struct LOGFONT {
  LONG lfHeight = -12;
  LONG lfWeight = 400;
  BYTE lfItalic = 0;
  WCHAR lfFaceName[32] = L"Sans";
};
using LPLOGFONT = LOGFONT*;

class CGdiObject {
 public:
  virtual ~CGdiObject() = default;
  BOOL DeleteObject() { valid_ = false; return TRUE; }
  bool IsValid() const { return valid_; }

 protected:
  bool valid_ = false;
};

class CFont : public CGdiObject {
 public:
  BOOL CreatePointFont(int pointSizeTenths, LPCTSTR face, CDC* dc = nullptr);
  BOOL CreateFontIndirect(const LOGFONT* font);
  int GetLogFont(LOGFONT* font) const;
  operator HFONT() const { return reinterpret_cast<HFONT>(const_cast<CFont*>(this)); }
  static CFont* FromHandle(HFONT font) { return reinterpret_cast<CFont*>(font); }
  int PixelHeight() const { return logFont_.lfHeight < 0 ? -logFont_.lfHeight : logFont_.lfHeight; }

 private:
  LOGFONT logFont_;
};

class CBrush : public CGdiObject {
 public:
  CBrush() = default;
  explicit CBrush(COLORREF colour) { CreateSolidBrush(colour); }
  BOOL CreateSolidBrush(COLORREF colour);
  COLORREF GetColor() const { return colour_; }
  bool IsHollow() const { return hollow_; }
  operator HBRUSH() const { return reinterpret_cast<HBRUSH>(const_cast<CBrush*>(this)); }
  static CBrush* FromHandle(HBRUSH brush) { return reinterpret_cast<CBrush*>(brush); }
  // The stock brushes: white and hollow.
  static CBrush* Stock(int which);

 private:
  COLORREF colour_ = RGB(255, 255, 255);
  bool hollow_ = false;
};
HGDIOBJ GetStockObject(int which);

constexpr int PS_SOLID = 0;
class CPen : public CGdiObject {
 public:
  CPen() = default;
  CPen(int style, int width, COLORREF colour) { CreatePen(style, width, colour); }
  BOOL CreatePen(int style, int width, COLORREF colour);
  COLORREF GetColor() const { return colour_; }
  int GetWidth() const { return width_; }

 private:
  COLORREF colour_ = RGB(0, 0, 0);
  int width_ = 1;
};

struct BITMAP {
  LONG bmType = 0;
  LONG bmWidth = 0;
  LONG bmHeight = 0;
  LONG bmWidthBytes = 0;
  WORD bmPlanes = 1;
  WORD bmBitsPixel = 32;
  LPVOID bmBits = nullptr;
};

// A bitmap holds 32-bit pixels (0xAARRGGBB rows, top row first), whatever depth it was asked for.
class CBitmap : public CGdiObject {
 public:
  BOOL CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
  BOOL CreateCompatibleBitmap(CDC* dc, int width, int height);
  // From a device-independent bitmap as drawing previews keep it: BITMAPINFOHEADER (optionally behind a
  // "BM" file header), then 24- or 32-bit uncompressed rows, bottom-up unless the height is negative,
  // each padded to 4 bytes. FALSE (and no change) for anything else or truncated data.
  BOOL CreateFromDib(const void* data, size_t size);
  int GetBitmap(BITMAP* info) const;
  CSize GetBitmapDimension() const { return {width_, height_}; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  std::vector<std::uint32_t>& Pixels() { return pixels_; }
  const std::vector<std::uint32_t>& Pixels() const { return pixels_; }
  std::uint32_t PixelAt(int x, int y) const;
  operator HBITMAP() const { return reinterpret_cast<HBITMAP>(const_cast<CBitmap*>(this)); }
  static CBitmap* FromHandle(HBITMAP bitmap) { return reinterpret_cast<CBitmap*>(bitmap); }

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint32_t> pixels_;
};

// What a context without a surface was asked to draw, for tests and the text view.
struct ZcGuiDrawOp {
  enum Kind { kFill, kFrame, kLine, kText, kImage } kind = kFill;
  CRect rect;
  COLORREF colour = 0;
  std::wstring text;
};

constexpr UINT DT_LEFT = 0x0;
constexpr UINT DT_CENTER = 0x1;
constexpr UINT DT_RIGHT = 0x2;
constexpr UINT DT_VCENTER = 0x4;
constexpr UINT DT_SINGLELINE = 0x20;
constexpr DWORD SRCCOPY = 0x00CC0020;
constexpr int HALFTONE = 4;

class CDC {
 public:
  CDC();
  virtual ~CDC();
  CDC(const CDC&) = delete;
  CDC& operator=(const CDC&) = delete;

  // Paints onto a cairo context (not owned); without one the context only records.
  void AttachCairo(cairo_t* cr);
  cairo_t* Cairo() const { return cr_; }
  BOOL CreateCompatibleDC(CDC* dc);
  BOOL DeleteDC();
  HDC GetSafeHdc() const { return reinterpret_cast<HDC>(const_cast<CDC*>(this)); }
  operator HDC() const { return GetSafeHdc(); }
  static CDC* FromHandle(HDC dc) { return reinterpret_cast<CDC*>(dc); }

  COLORREF SetTextColor(COLORREF colour);
  COLORREF GetTextColor() const { return textColour_; }
  COLORREF SetBkColor(COLORREF colour);
  COLORREF GetBkColor() const { return bkColour_; }
  int SetBkMode(int mode);
  int GetBkMode() const { return bkMode_; }

  CFont* SelectObject(CFont* font);
  CBrush* SelectObject(CBrush* brush);
  CPen* SelectObject(CPen* pen);
  // Selecting a bitmap makes it the surface drawn on.
  CBitmap* SelectObject(CBitmap* bitmap);
  HGDIOBJ SelectStockObject(int which);

  void FillSolidRect(LPCRECT rect, COLORREF colour);
  void FillSolidRect(int x, int y, int cx, int cy, COLORREF colour);
  void FillRect(LPCRECT rect, CBrush* brush);
  void FrameRect(LPCRECT rect, CBrush* brush);
  BOOL Rectangle(int x1, int y1, int x2, int y2);
  BOOL Rectangle(LPCRECT rect) { return Rectangle(rect->left, rect->top, rect->right, rect->bottom); }
  CPoint MoveTo(int x, int y);
  BOOL LineTo(int x, int y);
  BOOL TextOut(int x, int y, const CString& text);
  int DrawText(const CString& text, LPRECT rect, UINT format);
  CSize GetTextExtent(const CString& text) const;
  // Copies (and scales) pixels of the bitmap selected into `source`.
  BOOL BitBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc, DWORD rop);
  BOOL StretchBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc, int srcWidth,
                  int srcHeight, DWORD rop);
  int SetStretchBltMode(int mode) { return mode; }
  void DrawBitmap(const CBitmap& bitmap, const CRect& target);
  CPoint SetViewportOrg(int x, int y);
  CPoint GetViewportOrg() const { return origin_; }
  int SaveDC();
  BOOL RestoreDC(int saved);

  const std::vector<ZcGuiDrawOp>& RecordedOps() const { return ops_; }

 private:
  void Record(ZcGuiDrawOp::Kind kind, const CRect& rect, COLORREF colour, std::wstring text = {});
  void SetSource(COLORREF colour);

  cairo_t* cr_ = nullptr;
  void* ownSurface_ = nullptr;  // the surface over a selected bitmap
  cairo_t* ownCairo_ = nullptr;
  CBitmap* bitmap_ = nullptr;
  COLORREF textColour_ = RGB(0, 0, 0);
  COLORREF bkColour_ = RGB(255, 255, 255);
  int bkMode_ = OPAQUE;
  CFont* font_ = nullptr;
  CBrush* brush_ = nullptr;
  CPen* pen_ = nullptr;
  CPoint origin_;
  CPoint current_;
  std::vector<CPoint> savedOrigins_;
  std::vector<ZcGuiDrawOp> ops_;
};

// The context of a window's paint; it records unless the picture renderer gave it a surface.
class CPaintDC : public CDC {
 public:
  explicit CPaintDC(CWnd* window);
  RECT m_ps_rcPaint{};
};

class CClientDC : public CDC {
 public:
  explicit CClientDC(CWnd* window);
};

// The cairo context the picture renderer is painting with, so that paint handlers draw into it.
void ZcGuiSetPaintTarget(cairo_t* cr);
cairo_t* ZcGuiPaintTarget();
