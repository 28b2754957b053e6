// ZcWebPictures.cpp: bitmaps and window pictures encoded as PNG by cairo, then as base64.
#include "host/web/ZcWebPictures.h"

#include <cairo.h>

#include "host/gui/CDC.h"
#include "host/gui/ZcGuiPicture.h"

namespace {

// Encodes pictures as PNG in memory and wraps them as base64 data URLs. Cairo hands the PNG over
// in pieces, which this callback appends to the vector passed as closure; dataUrl then adds the
// prefix, or returns an empty string when there are no bytes.
cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
  auto* out = static_cast<std::vector<unsigned char>*>(closure);
  out->insert(out->end(), data, data + length);
  return CAIRO_STATUS_SUCCESS;
}

std::string dataUrl(const std::vector<unsigned char>& png) {
  return png.empty() ? std::string() : "data:image/png;base64," + zcwebBase64(png);
}

}  // namespace

std::string zcwebBase64(const std::vector<unsigned char>& bytes) {
  static const char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t i = 0; i < bytes.size(); i += 3) {
    // Three bytes make 24 bits, cut into four digits of 6 bits; missing bytes count as 0 and their
    // digits become "=". The two bytes of "Ma" give "TWE=".
    const unsigned n = (bytes[i] << 16) | (i + 1 < bytes.size() ? bytes[i + 1] << 8 : 0) |
                       (i + 2 < bytes.size() ? bytes[i + 2] : 0);
    out += kDigits[(n >> 18) & 63];
    out += kDigits[(n >> 12) & 63];
    out += i + 1 < bytes.size() ? kDigits[(n >> 6) & 63] : '=';
    out += i + 2 < bytes.size() ? kDigits[n & 63] : '=';
  }
  return out;
}

std::string zcwebBitmapDataUrl(const CBitmap& bitmap) {
  if (bitmap.Width() <= 0 || bitmap.Height() <= 0) return {};
  // The bitmap's pixels are cairo's own format (ARGB32, rows of its stride when the width needs none).
  const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, bitmap.Width());
  // Cairo returns -1 for a width it cannot handle, which is refused here too.
  if (stride != bitmap.Width() * 4) return {};
  // The surface draws on this memory without copying it, so the vector must live until the surface
  // is destroyed.
  std::vector<std::uint32_t> pixels = bitmap.Pixels();
  cairo_surface_t* surface =
      cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels.data()), CAIRO_FORMAT_RGB24,
                                          bitmap.Width(), bitmap.Height(), stride);
  std::vector<unsigned char> png;
  cairo_surface_write_to_png_stream(surface, appendBytes, &png);
  cairo_surface_destroy(surface);
  return dataUrl(png);
}

std::string zcwebWindowDataUrl(CWnd& window) {
  std::vector<unsigned char> png;
  if (!ZcGuiRenderToPngData(window, png)) return {};
  return dataUrl(png);
}
