// ZcGuiPicture.cpp: drawing a window tree onto a cairo image: caption, background, each control's own
// look and then its paint handler, children on top of parents.
#include "host/gui/ZcGuiPicture.h"

#include <cairo.h>

#include "host/gui/CDC.h"
#include "host/gui/CWnd.h"
#include "host/win/WinFiles.h"

namespace {

// Renders a window and its visible descendants to a cairo image and encodes that as PNG, to a file
// or to memory. RenderSurface sizes the image, fills the background and caption strip, then lets
// DrawTree recurse from the window's client origin. Both public functions own the surface it
// returns and destroy it before looking at the status.
constexpr int kCaptionHeight = 24;

void DrawTree(cairo_t* cr, CWnd& window) {
  CDC dc;
  dc.AttachCairo(cr);
  dc.SelectObject(window.GetFont());
  window.DrawHeadless(dc);
  // The target is set only around WM_PAINT and then put back, so a picture made from inside
  // another paint handler leaves the outer target as it was.
  cairo_t* previous = ZcGuiPaintTarget();
  ZcGuiSetPaintTarget(cr);
  window.SendMessage(WM_PAINT);
  ZcGuiSetPaintTarget(previous);
  for (CWnd* child : window.GetChildren()) {
    if (!(child->GetStyle() & WS_VISIBLE)) continue;
    CRect r;
    child->GetWindowRect(&r);
    // Screen coordinates become the parent's client coordinates, which the translate below needs.
    // The clip keeps a child inside its own rectangle, and the restore undoes both before the next
    // sibling.
    window.ScreenToClient(&r);
    cairo_save(cr);
    cairo_translate(cr, r.left, r.top);
    cairo_rectangle(cr, 0, 0, r.Width(), r.Height());
    cairo_clip(cr);
    DrawTree(cr, *child);
    cairo_restore(cr);
  }
}

// The window's picture on a new surface (the caller destroys it).
cairo_surface_t* RenderSurface(CWnd& window) {
  CRect client;
  window.GetClientRect(&client);
  const bool caption = (window.GetStyle() & WS_CAPTION) != 0;
  const int top = caption ? kCaptionHeight : 0;
  // A captioned client area of 420 by 300 gives an image of 420 by 324; an empty one still gets at
  // least one pixel each way.
  const int width = std::max<int>(1, client.Width());
  const int height = std::max<int>(1, client.Height() + top);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(surface);
  {
    CDC dc;
    dc.AttachCairo(cr);
    COLORREF background = RGB(240, 240, 240);
    // A window that answers 0 keeps the light grey set above.
    if (HBRUSH brush = reinterpret_cast<HBRUSH>(window.SendMessage(WM_CTLCOLORDLG, reinterpret_cast<WPARAM>(dc.GetSafeHdc()),
                                                                   reinterpret_cast<LPARAM>(window.m_hWnd))))
      background = CBrush::FromHandle(brush)->GetColor();
    dc.FillSolidRect(0, 0, width, height, background);
    if (caption) {
      dc.FillSolidRect(0, 0, width, top, RGB(0, 84, 153));
      dc.SetTextColor(RGB(255, 255, 255));
      CRect bar(6, 0, width, top);
      dc.DrawText(window.GetWindowTextString(), &bar, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    }
  }
  cairo_save(cr);
  // DrawTree works in client coordinates, so the origin moves below the caption strip first.
  cairo_translate(cr, 0, top);
  DrawTree(cr, window);
  cairo_restore(cr);
  cairo_destroy(cr);
  return surface;
}

cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
  auto* out = static_cast<std::vector<unsigned char>*>(closure);
  out->insert(out->end(), data, data + length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

bool ZcGuiRenderToPngData(CWnd& window, std::vector<unsigned char>& png) {
  cairo_surface_t* surface = RenderSurface(window);
  // AppendBytes only adds to the end and may be called many times for one image, so old contents
  // must go first.
  png.clear();
  const cairo_status_t status = cairo_surface_write_to_png_stream(surface, AppendBytes, &png);
  cairo_surface_destroy(surface);
  return status == CAIRO_STATUS_SUCCESS;
}

bool ZcGuiRenderToPng(CWnd& window, const std::wstring& path, std::wstring& error) {
  cairo_surface_t* surface = RenderSurface(window);
  const std::string native = zcwinNativePath(path);
  const cairo_status_t status = cairo_surface_write_to_png(surface, native.c_str());
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) {
    error = zcwinFromUtf8(cairo_status_to_string(status)) + L": " + path;
    return false;
  }
  return true;
}
