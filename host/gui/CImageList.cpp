// CImageList.cpp: image lists, icons and the host's stock icons (drawn once with cairo).
#include "host/gui/CImageList.h"

#include <cairo.h>

#include <map>
#include <memory>

namespace {

// Keeps icons as bitmaps in one process-wide map keyed by handle, and builds image lists whose
// entries are scaled copies of such pixels. Icons enter the map through StoreIcon, either combined
// from colour and mask or painted with cairo on first use. An image list looks a handle up, draws
// the pixels into a bitmap of its own size and keeps that, so the icon may be destroyed
// afterwards. List images are addressed by position, which shifts when an earlier one is removed.
struct IconStore {
  std::map<HICON, std::unique_ptr<CBitmap>> icons;
  std::uintptr_t next = 0x10;
};
IconStore& Icons() {
  static IconStore store;
  return store;
}

// The counter only grows, so a destroyed icon's handle is not given out again. The first handle is
// 0x20, and none is null.
HICON StoreIcon(std::unique_ptr<CBitmap> bitmap) {
  Icons().next += 0x10;
  const HICON handle = reinterpret_cast<HICON>(Icons().next);
  Icons().icons[handle] = std::move(bitmap);
  return handle;
}

// Paints a 32×32 stock icon; the painter gets a cairo context on a transparent square.
template <typename Painter>
HICON MakeStockIcon(Painter paint) {
  auto bitmap = std::make_unique<CBitmap>();
  bitmap->CreateBitmap(32, 32, 1, 32, nullptr);
  std::fill(bitmap->Pixels().begin(), bitmap->Pixels().end(), 0u);
  // Cairo paints straight into the bitmap's own pixels, at 4 bytes each and 128 per row. The
  // surface must therefore be finished before the bitmap is handed on.
  cairo_surface_t* surface = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(bitmap->Pixels().data()), CAIRO_FORMAT_ARGB32, 32, 32, 32 * 4);
  cairo_t* cr = cairo_create(surface);
  paint(cr);
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  cairo_surface_destroy(surface);
  return StoreIcon(std::move(bitmap));
}

}  // namespace

HICON CreateIconIndirect(const ICONINFO* info) {
  const CBitmap* colour = info ? CBitmap::FromHandle(info->hbmColor) : nullptr;
  if (!colour || colour->Width() <= 0) return nullptr;
  auto copy = std::make_unique<CBitmap>();
  copy->CreateBitmap(colour->Width(), colour->Height(), 1, 32, colour->Pixels().data());
  // A mask pixel that is set makes the icon transparent there; a blank mask keeps it opaque.
  const CBitmap* mask = CBitmap::FromHandle(info->hbmMask);
  if (!mask) return StoreIcon(std::move(copy));  // no mask: the colour image's own transparency
  for (size_t i = 0; i < copy->Pixels().size(); ++i) {
    // Mask and colour pixels are paired by position in the array, and colour pixels beyond the
    // mask's end stay opaque. Colour 0x00FF0000 becomes 0xFFFF0000 under a black mask pixel and 0
    // under a white one.
    const bool transparent = mask && i < mask->Pixels().size() && (mask->Pixels()[i] & 0x00FFFFFF) != 0;
    copy->Pixels()[i] = transparent ? 0u : (copy->Pixels()[i] | 0xFF000000u);
  }
  return StoreIcon(std::move(copy));
}

BOOL DestroyIcon(HICON icon) { return Icons().icons.erase(icon) > 0; }

const CBitmap* ZcGuiIconBitmap(HICON icon) {
  auto it = Icons().icons.find(icon);
  return it == Icons().icons.end() ? nullptr : it->second.get();
}

// The name is a number carried in a pointer, so it is compared and never read as text. The first
// call paints both icons, whichever is asked for; later calls return the same handles.
HICON LoadIcon(HINSTANCE, LPCTSTR name) {
  static const HICON question = MakeStockIcon([](cairo_t* cr) {
    cairo_arc(cr, 16, 16, 14, 0, 6.2832);
    cairo_set_source_rgb(cr, 0.1, 0.35, 0.8);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_select_font_face(cr, "Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 22);
    cairo_move_to(cr, 10, 24);
    cairo_show_text(cr, "?");
  });
  static const HICON application = MakeStockIcon([](cairo_t* cr) {
    cairo_rectangle(cr, 3, 5, 26, 22);
    cairo_set_source_rgb(cr, 0.9, 0.9, 0.9);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
    cairo_stroke(cr);
    cairo_rectangle(cr, 3, 5, 26, 5);
    cairo_set_source_rgb(cr, 0.1, 0.35, 0.8);
    cairo_fill(cr);
  });
  const auto id = reinterpret_cast<std::uintptr_t>(name);
  if (id == reinterpret_cast<std::uintptr_t>(IDI_QUESTION)) return question;
  if (id == reinterpret_cast<std::uintptr_t>(IDI_APPLICATION) || id == reinterpret_cast<std::uintptr_t>(IDI_WARNING))
    return application;
  return nullptr;
}

HICON ZcGuiFolderIcon() {
  static const HICON folder = MakeStockIcon([](cairo_t* cr) {
    cairo_set_source_rgb(cr, 0.95, 0.78, 0.3);
    cairo_rectangle(cr, 2, 6, 12, 4);
    cairo_fill(cr);
    cairo_rectangle(cr, 2, 9, 28, 18);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.7, 0.55, 0.15);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  });
  return folder;
}

BOOL CImageList::Create(int cx, int cy, UINT, int initial, int) {
  if (cx <= 0 || cy <= 0) return FALSE;
  cx_ = cx;
  cy_ = cy;
  images_.clear();
  // This reserves capacity only; the list starts with no images.
  images_.reserve(static_cast<size_t>(std::max(0, initial)));
  created_ = true;
  return TRUE;
}

BOOL CImageList::DeleteImageList() {
  images_.clear();
  created_ = false;
  return TRUE;
}

// The size is written even when the list has not been created, so the answer must be checked
// before using it.
BOOL CImageList::GetIconSize(int& cx, int& cy) const {
  cx = cx_;
  cy = cy_;
  return created_;
}

int CImageList::AddPixels(const CBitmap& source) {
  if (!created_ || source.Width() <= 0) return -1;
  CBitmap scaled;
  scaled.CreateBitmap(cx_, cy_, 1, 32, nullptr);
  // Clearing first leaves whatever the drawing does not cover transparent.
  std::fill(scaled.Pixels().begin(), scaled.Pixels().end(), 0u);
  CDC dc;
  dc.SelectObject(&scaled);
  dc.DrawBitmap(source, CRect(0, 0, cx_, cy_));
  // The context is closed before the bitmap it draws on is moved into the list.
  dc.DeleteDC();
  images_.push_back(std::move(scaled));
  return GetImageCount() - 1;
}

// Goes through a temporary icon so that mask handling stays in CreateIconIndirect. AddPixels has
// made its own copy by the time the icon is destroyed. If no icon could be made, the lookup fails
// and the result is -1.
int CImageList::Add(CBitmap* image, CBitmap* mask) {
  if (!image) return -1;
  ICONINFO info;
  info.hbmColor = *image;
  info.hbmMask = mask ? static_cast<HBITMAP>(*mask) : nullptr;  // no mask: taken as drawn
  const HICON icon = CreateIconIndirect(&info);
  const int index = Add(icon);
  DestroyIcon(icon);
  return index;
}

int CImageList::Add(CBitmap* image, COLORREF) { return Add(image, static_cast<CBitmap*>(nullptr)); }

int CImageList::Add(HICON icon) {
  const CBitmap* pixels = ZcGuiIconBitmap(icon);
  return pixels ? AddPixels(*pixels) : -1;
}

// Appends the new image, then moves it over the old one and drops the emptied last place, so the
// count and the other indexes stay as they were. With three images and index 2, the new one lands
// at 3 and moves to 2. A failed Add leaves the list unchanged.
int CImageList::Replace(int index, HICON icon) {
  if (index < 0 || index >= GetImageCount()) return -1;
  const int added = Add(icon);
  if (added < 0) return -1;
  images_[index] = std::move(images_.back());
  images_.pop_back();
  return index;
}

BOOL CImageList::Remove(int index) {
  if (index < 0 || index >= GetImageCount()) return FALSE;
  images_.erase(images_.begin() + index);
  return TRUE;
}

const CBitmap* CImageList::Image(int index) const {
  return index >= 0 && index < GetImageCount() ? &images_[index] : nullptr;
}

BOOL CImageList::Draw(CDC* dc, int index, POINT at, UINT) {
  const CBitmap* image = Image(index);
  if (!dc || !image) return FALSE;
  dc->DrawBitmap(*image, CRect(at.x, at.y, at.x + cx_, at.y + cy_));
  return TRUE;
}
