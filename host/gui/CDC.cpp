// CDC.cpp: drawing objects and the cairo-backed device context.
// Coordinates are pixels; the viewport origin shifts everything drawn, as SetViewportOrg does.
#include "host/gui/CDC.h"

#include <cairo.h>

#include <algorithm>
#include <cassert>

#include "host/gui/CWnd.h"

namespace {
// Implements the drawing objects and a device context that logs drawing requests as operations
// and, when a cairo context is present, paints them too. The drawing methods call Record first and
// return early if cr_ is null, so the log is the same with or without a surface. That context
// comes from AttachCairo, which borrows it, or from selecting a bitmap, which builds an owned one
// over the bitmap's pixels. Selected fonts, brushes, pens and bitmaps are held as plain pointers
// and must outlive their selection. The paint target below is shared by the whole program and
// picked up by window contexts when they are constructed.
cairo_t* g_paintTarget = nullptr;
}

void ZcGuiSetPaintTarget(cairo_t* cr) { g_paintTarget = cr; }
cairo_t* ZcGuiPaintTarget() { return g_paintTarget; }

BOOL CFont::CreatePointFont(int pointSizeTenths, LPCTSTR face, CDC*) {
  // Tenths of a point become pixels at 96 per inch: 120 (12 pt) gives 120 * 96 / 720 = 16, stored
  // as -16. The floor of 1 keeps tiny sizes from becoming a zero height.
  logFont_.lfHeight = -std::max(1, pointSizeTenths * 96 / 720);
  if (face) {
    std::wcsncpy(logFont_.lfFaceName, face, 31);
    // wcsncpy leaves no terminator when the name has 31 or more characters, so the last slot is
    // closed by hand.
    logFont_.lfFaceName[31] = L'\0';
  }
  valid_ = true;
  return TRUE;
}

BOOL CFont::CreateFontIndirect(const LOGFONT* font) {
  if (!font) return FALSE;
  logFont_ = *font;
  valid_ = true;
  return TRUE;
}

int CFont::GetLogFont(LOGFONT* font) const {
  if (!font) return 0;
  *font = logFont_;
  return sizeof(LOGFONT);
}

BOOL CBrush::CreateSolidBrush(COLORREF colour) {
  colour_ = colour;
  hollow_ = false;
  valid_ = true;
  return TRUE;
}

// Both brushes are built on first use and shared by later callers, so the pointer stays valid
// until the program exits. Any value other than NULL_BRUSH yields the white one.
CBrush* CBrush::Stock(int which) {
  static CBrush white(RGB(255, 255, 255));
  static CBrush hollow = [] {
    CBrush b;
    b.hollow_ = true;
    b.valid_ = true;
    return b;
  }();
  return which == NULL_BRUSH ? &hollow : &white;
}

HGDIOBJ GetStockObject(int which) { return static_cast<HGDIOBJ>(CBrush::Stock(which)); }

BOOL CPen::CreatePen(int, int width, COLORREF colour) {
  colour_ = colour;
  width_ = std::max(1, width);
  valid_ = true;
  return TRUE;
}

// The plane and depth arguments are ignored: bits, when given, must hold width * height 32-bit
// pixels without row padding. Without bits the picture starts as opaque black.
BOOL CBitmap::CreateBitmap(int width, int height, UINT, UINT, const void* bits) {
  if (width <= 0 || height <= 0) return FALSE;
  width_ = width;
  height_ = height;
  pixels_.assign(static_cast<size_t>(width) * height, 0xFF000000u);
  if (bits) std::copy_n(static_cast<const std::uint32_t*>(bits), pixels_.size(), pixels_.begin());
  valid_ = true;
  return TRUE;
}

namespace {
// Goes from the highest byte down, so the result does not depend on the machine's byte order: 28
// 00 00 00 (hex) reads as 40.
std::uint32_t ReadLittle(const unsigned char* p, int bytes) {
  std::uint32_t value = 0;
  for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | p[i];
  return value;
}
}  // namespace

BOOL CBitmap::CreateFromDib(const void* data, size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  if (!bytes) return FALSE;
  if (size >= 14 && bytes[0] == 'B' && bytes[1] == 'M') bytes += 14, size -= 14;
  if (size < 40) return FALSE;
  const std::uint32_t headerSize = ReadLittle(bytes, 4);
  const auto width = static_cast<std::int32_t>(ReadLittle(bytes + 4, 4));
  const auto height = static_cast<std::int32_t>(ReadLittle(bytes + 8, 4));
  const std::uint32_t bitsPerPixel = ReadLittle(bytes + 14, 2);
  const std::uint32_t compression = ReadLittle(bytes + 16, 4);
  constexpr std::uint32_t kBitfields = 3;
  // These bounds also protect the arithmetic below: with height at least -32768 its negation
  // cannot overflow, and a positive width keeps stride from being zero when it divides.
  if (headerSize < 40 || headerSize > size || width <= 0 || height == 0 || width > 32768 || height > 32768 ||
      height < -32768 || (bitsPerPixel != 24 && bitsPerPixel != 32) ||
      (compression != 0 && !(compression == kBitfields && bitsPerPixel == 32)))
    return FALSE;
  const int rows = height < 0 ? -height : height;
  // Rows are rounded up to 4 bytes: 5 pixels at 24 bits take 15 bytes, and (15 + 3) / 4 * 4 gives
  // 16.
  const size_t stride = (static_cast<size_t>(width) * bitsPerPixel / 8 + 3) / 4 * 4;
  // With a 40-byte header, bitfields mode puts three 4-byte colour masks between the header and
  // the pixels; longer headers contain them.
  size_t offset = headerSize + (compression == kBitfields && headerSize == 40 ? 12 : 0);
  // offset is tested first because size - offset is unsigned and would wrap. Dividing by stride
  // avoids a product that could overflow.
  if (offset > size || (size - offset) / stride < static_cast<size_t>(rows)) return FALSE;
  std::vector<std::uint32_t> pixels(static_cast<size_t>(width) * rows);
  for (int row = 0; row < rows; ++row) {
    const unsigned char* source = bytes + offset + stride * row;
    // A positive height means the last row is stored first: of 3 rows, source row 0 lands in
    // target row 2.
    const int target = height > 0 ? rows - 1 - row : row;
    for (int x = 0; x < width; ++x) {
      const unsigned char* p = source + x * (bitsPerPixel / 8);
      // Bytes are stored blue, green, red. Alpha is forced to opaque, so the fourth byte of 32-bit
      // pixels is not used.
      pixels[static_cast<size_t>(target) * width + x] = 0xFF000000u | (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[1]} << 8) | p[0];
    }
  }
  width_ = width;
  height_ = rows;
  pixels_ = std::move(pixels);
  valid_ = true;
  return TRUE;
}

BOOL CBitmap::CreateCompatibleBitmap(CDC*, int width, int height) {
  return CreateBitmap(width, height, 1, 32, nullptr);
}

// bmBits points into this bitmap's own storage, not a copy, so it goes stale once the bitmap is
// created again.
int CBitmap::GetBitmap(BITMAP* info) const {
  if (!info || !valid_) return 0;
  info->bmWidth = width_;
  info->bmHeight = height_;
  info->bmWidthBytes = width_ * 4;
  info->bmBitsPixel = 32;
  info->bmBits = const_cast<std::uint32_t*>(pixels_.data());
  return sizeof(BITMAP);
}

std::uint32_t CBitmap::PixelAt(int x, int y) const {
  assert(x >= 0 && y >= 0 && x < width_ && y < height_);
  return pixels_[static_cast<size_t>(y) * width_ + x];
}

CDC::CDC() = default;

CDC::~CDC() { DeleteDC(); }

void CDC::AttachCairo(cairo_t* cr) { cr_ = cr; }

BOOL CDC::CreateCompatibleDC(CDC*) { return TRUE; }

// Releases only what selecting a bitmap created. The flush makes pending drawing reach the
// bitmap's pixels before the surface goes, and a context from AttachCairo stays in place because
// cr_ is cleared only when it is the owned one.
BOOL CDC::DeleteDC() {
  if (ownCairo_) {
    cairo_surface_flush(static_cast<cairo_surface_t*>(ownSurface_));
    cairo_destroy(ownCairo_);
    cairo_surface_destroy(static_cast<cairo_surface_t*>(ownSurface_));
    if (cr_ == ownCairo_) cr_ = nullptr;
    ownCairo_ = nullptr;
    ownSurface_ = nullptr;
  }
  bitmap_ = nullptr;
  return TRUE;
}

COLORREF CDC::SetTextColor(COLORREF colour) { return std::exchange(textColour_, colour); }
COLORREF CDC::SetBkColor(COLORREF colour) { return std::exchange(bkColour_, colour); }
int CDC::SetBkMode(int mode) { return std::exchange(bkMode_, mode); }
CFont* CDC::SelectObject(CFont* font) { return std::exchange(font_, font); }
CBrush* CDC::SelectObject(CBrush* brush) { return std::exchange(brush_, brush); }
CPen* CDC::SelectObject(CPen* pen) { return std::exchange(pen_, pen); }

CBitmap* CDC::SelectObject(CBitmap* bitmap) {
  // Remembered before DeleteDC, which clears bitmap_.
  CBitmap* previous = bitmap_;
  DeleteDC();
  if (bitmap && bitmap->Width() > 0) {
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, bitmap->Width());
    assert(stride == bitmap->Width() * 4);
    // The surface draws straight into the bitmap's pixel vector, so the bitmap must not be
    // destroyed or recreated while selected. Its rows are packed, hence the check that cairo's
    // stride is exactly width * 4.
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(bitmap->Pixels().data()), CAIRO_FORMAT_ARGB32, bitmap->Width(),
        bitmap->Height(), stride);
    ownSurface_ = surface;
    ownCairo_ = cairo_create(surface);
    cr_ = ownCairo_;
    bitmap_ = bitmap;
  }
  return previous;
}

HGDIOBJ CDC::SelectStockObject(int which) {
  return static_cast<HGDIOBJ>(SelectObject(CBrush::Stock(which)));
}

// Stores the rectangle with the origin already applied, so later origin changes do not affect it:
// left 10 under an origin of x = 5 is logged as 15.
void CDC::Record(ZcGuiDrawOp::Kind kind, const CRect& rect, COLORREF colour, std::wstring text) {
  CRect placed = rect;
  placed.OffsetRect(origin_.x, origin_.y);
  ops_.push_back(ZcGuiDrawOp{kind, placed, colour, std::move(text)});
}

void CDC::SetSource(COLORREF colour) {
  cairo_set_source_rgb(cr_, GetRValue(colour) / 255.0, GetGValue(colour) / 255.0, GetBValue(colour) / 255.0);
}

void CDC::FillSolidRect(LPCRECT rect, COLORREF colour) {
  if (!rect) return;
  const CRect r(*rect);
  Record(ZcGuiDrawOp::kFill, r, colour);
  if (!cr_) return;
  SetSource(colour);
  cairo_rectangle(cr_, r.left + origin_.x, r.top + origin_.y, r.Width(), r.Height());
  cairo_fill(cr_);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF colour) {
  const CRect r(x, y, x + cx, y + cy);
  FillSolidRect(&r, colour);
}

void CDC::FillRect(LPCRECT rect, CBrush* brush) {
  if (brush && !brush->IsHollow()) FillSolidRect(rect, brush->GetColor());
}

void CDC::FrameRect(LPCRECT rect, CBrush* brush) {
  if (!rect || !brush) return;
  const CRect r(*rect);
  Record(ZcGuiDrawOp::kFrame, r, brush->GetColor());
  if (!cr_) return;
  SetSource(brush->GetColor());
  cairo_set_line_width(cr_, 1);
  // Half-pixel offsets centre the 1-pixel line on pixel centres, keeping it sharp and inside the
  // rectangle: a width of 10 from 0 runs from 0.5 to 9.5 and covers columns 0 to 9.
  cairo_rectangle(cr_, r.left + origin_.x + 0.5, r.top + origin_.y + 0.5, r.Width() - 1, r.Height() - 1);
  cairo_stroke(cr_);
}

// The fill comes first so that the frame stays visible on top. Without a pen the frame is black;
// without a brush, or with a hollow one, the inside is left alone.
BOOL CDC::Rectangle(int x1, int y1, int x2, int y2) {
  const CRect r(x1, y1, x2, y2);
  if (brush_ && !brush_->IsHollow()) FillSolidRect(&r, brush_->GetColor());
  CBrush frame(pen_ ? pen_->GetColor() : RGB(0, 0, 0));
  FrameRect(&r, &frame);
  return TRUE;
}

CPoint CDC::MoveTo(int x, int y) { return std::exchange(current_, CPoint(x, y)); }

BOOL CDC::LineTo(int x, int y) {
  const COLORREF colour = pen_ ? pen_->GetColor() : RGB(0, 0, 0);
  // The rectangle holds start and end point as given, so its right or bottom may be smaller than
  // its left or top.
  Record(ZcGuiDrawOp::kLine, CRect(current_.x, current_.y, x, y), colour);
  if (cr_) {
    SetSource(colour);
    cairo_set_line_width(cr_, pen_ ? pen_->GetWidth() : 1);
    cairo_move_to(cr_, current_.x + origin_.x + 0.5, current_.y + origin_.y + 0.5);
    cairo_line_to(cr_, x + origin_.x + 0.5, y + origin_.y + 0.5);
    cairo_stroke(cr_);
  }
  current_ = CPoint(x, y);
  return TRUE;
}

CSize CDC::GetTextExtent(const CString& text) const {
  const int height = font_ ? font_->PixelHeight() : 12;
  // With no surface to measure on, each character counts as 0.6 of the height: 5 characters at 12
  // pixels give 5 * 12 * 6 / 10 = 36.
  if (!cr_) return CSize(text.GetLength() * height * 6 / 10, height);
  cairo_save(cr_);
  cairo_select_font_face(cr_, "Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr_, height);
  cairo_text_extents_t extents;
  cairo_text_extents(cr_, text.ToUtf8().c_str(), &extents);
  cairo_restore(cr_);
  return CSize(static_cast<LONG>(extents.x_advance), height);
}

BOOL CDC::TextOut(int x, int y, const CString& text) {
  const CSize size = GetTextExtent(text);
  const CRect r(x, y, x + size.cx, y + size.cy);
  Record(ZcGuiDrawOp::kText, r, textColour_, text.str());
  if (!cr_) return TRUE;
  if (bkMode_ == OPAQUE) {
    SetSource(bkColour_);
    cairo_rectangle(cr_, r.left + origin_.x, r.top + origin_.y, r.Width(), r.Height());
    cairo_fill(cr_);
  }
  SetSource(textColour_);
  cairo_select_font_face(cr_, "Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr_, size.cy);
  // cairo places text by its baseline, while y is the top, so the baseline is put 85% down: 17
  // pixels for a height of 20.
  cairo_move_to(cr_, x + origin_.x, y + origin_.y + size.cy * 0.85);
  cairo_show_text(cr_, text.ToUtf8().c_str());
  return TRUE;
}

// Draws one line clipped to the rectangle and returns the text height, or 0 for a null rectangle.
// Centring 40-pixel text in a 100-pixel width starts it 30 from the left; left and right alignment
// keep a 2-pixel margin.
int CDC::DrawText(const CString& text, LPRECT rect, UINT format) {
  if (!rect) return 0;
  const CRect r(*rect);
  const CSize size = GetTextExtent(text);
  int x = r.left + 2;
  if (format & DT_CENTER) x = r.left + (r.Width() - size.cx) / 2;
  else if (format & DT_RIGHT) x = r.right - size.cx - 2;
  const int y = (format & DT_VCENTER) ? r.top + (r.Height() - size.cy) / 2 : r.top;
  if (cr_) {
    cairo_save(cr_);
    cairo_rectangle(cr_, r.left + origin_.x, r.top + origin_.y, r.Width(), r.Height());
    cairo_clip(cr_);
  }
  // TextOut would otherwise paint its own background box in opaque mode; the caller's mode is put
  // back afterwards.
  const int mode = SetBkMode(TRANSPARENT);
  TextOut(x, y, text);
  SetBkMode(mode);
  if (cr_) cairo_restore(cr_);
  return size.cy;
}

BOOL CDC::BitBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc, DWORD rop) {
  return StretchBlt(x, y, width, height, source, xSrc, ySrc, width, height, rop);
}

BOOL CDC::StretchBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc, int srcWidth,
                     int srcHeight, DWORD) {
  // The source needs a selected bitmap, and its size must be positive because it divides in the
  // scale below.
  if (!source || !source->bitmap_ || srcWidth <= 0 || srcHeight <= 0) return FALSE;
  Record(ZcGuiDrawOp::kImage, CRect(x, y, x + width, y + height), 0);
  if (!cr_) return TRUE;
  cairo_surface_flush(static_cast<cairo_surface_t*>(source->ownSurface_));
  cairo_save(cr_);
  cairo_rectangle(cr_, x + origin_.x, y + origin_.y, width, height);
  // cairo_paint covers everything within the clip, so this confines the copy to the target
  // rectangle.
  cairo_clip(cr_);
  cairo_translate(cr_, x + origin_.x, y + origin_.y);
  cairo_scale(cr_, static_cast<double>(width) / srcWidth, static_cast<double>(height) / srcHeight);
  // The offsets are in source pixels because the scale is already set: drawing 16 pixels onto 32
  // doubles them, xSrc included.
  cairo_set_source_surface(cr_, static_cast<cairo_surface_t*>(source->ownSurface_), -xSrc, -ySrc);
  // Edge pixels stay themselves when scaled, as a stretched copy of pixels does.
  cairo_pattern_set_extend(cairo_get_source(cr_), CAIRO_EXTEND_PAD);
  cairo_paint(cr_);
  cairo_restore(cr_);
  if (bitmap_) cairo_surface_mark_dirty(static_cast<cairo_surface_t*>(ownSurface_));
  return TRUE;
}

void CDC::DrawBitmap(const CBitmap& bitmap, const CRect& target) {
  if (bitmap.Width() <= 0) return;
  CDC source;
  // The cast only satisfies SelectObject's signature; the temporary context is read from, and its
  // destructor releases the surface.
  source.SelectObject(const_cast<CBitmap*>(&bitmap));
  StretchBlt(target.left, target.top, target.Width(), target.Height(), &source, 0, 0, bitmap.Width(),
             bitmap.Height(), SRCCOPY);
}

CPoint CDC::SetViewportOrg(int x, int y) { return std::exchange(origin_, CPoint(x, y)); }

int CDC::SaveDC() {
  savedOrigins_.push_back(origin_);
  return static_cast<int>(savedOrigins_.size());
}

// Levels count from 1, as SaveDC returns them. After three saves, RestoreDC(2) brings back the
// second origin and drops levels 2 and 3, leaving one. An unknown level changes nothing.
BOOL CDC::RestoreDC(int saved) {
  if (saved <= 0 || saved > static_cast<int>(savedOrigins_.size())) return FALSE;
  origin_ = savedOrigins_[saved - 1];
  savedOrigins_.resize(saved - 1);
  return TRUE;
}

CPaintDC::CPaintDC(CWnd* window) {
  if (window) window->GetClientRect(&m_ps_rcPaint);
  if (window) SelectObject(window->GetFont());
  // With no paint target set this attaches null, and the context only records.
  AttachCairo(ZcGuiPaintTarget());
}

CClientDC::CClientDC(CWnd* window) {
  if (window) SelectObject(window->GetFont());
  AttachCairo(ZcGuiPaintTarget());
}
