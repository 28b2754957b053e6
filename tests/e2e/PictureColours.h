// PictureColours.h: what a PNG picture shows, for the end-to-end tests: its pixels counted by colour and the
// box of what is drawn, read back through cairo.
#pragma once

#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>

namespace {

// What a PNG picture shows, counted by colour: pixels of each kind and where the drawn ones lie.
struct PictureColours {
  bool read = false;
  int width = 0, height = 0;
  long white = 0, red = 0, green = 0, blue = 0, other = 0;  // white paper; reddish, greenish, bluish; the rest
  int left = 0, top = 0, right = -1, bottom = -1;  // the box of every pixel that is not white
};

PictureColours pictureColours(const std::filesystem::path& png) {
  PictureColours c;
  cairo_surface_t* s = cairo_image_surface_create_from_png(png.c_str());
  if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
    cairo_surface_flush(s);
    c.read = true;
    c.width = cairo_image_surface_get_width(s);
    c.height = cairo_image_surface_get_height(s);
    c.left = c.width;
    c.top = c.height;
    const unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < c.height; ++y) {
      for (int x = 0; x < c.width; ++x) {
        std::uint32_t px = reinterpret_cast<const std::uint32_t*>(data + y * stride)[x];
        int r = (px >> 16) & 255, g = (px >> 8) & 255, b = px & 255;
        if (r > 240 && g > 240 && b > 240) {
          ++c.white;
          continue;
        }
        // By the colour that dominates: thin lines are smoothed into the paper, so their pixels are pale.
        if (b > r + 40 && b > g + 40) ++c.blue;
        else if (r > g + 40 && r > b + 40) ++c.red;
        else if (g > r + 40 && g > b + 40) ++c.green;
        else ++c.other;
        c.left = std::min(c.left, x), c.right = std::max(c.right, x);
        c.top = std::min(c.top, y), c.bottom = std::max(c.bottom, y);
      }
    }
  }
  cairo_surface_destroy(s);
  return c;
}

}  // namespace
