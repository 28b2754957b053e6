// ZcRender.h: drawing a database's model space, or a window of it, to SVG, PNG and PDF files, and the
// drawing-file thumbnail (a device-independent bitmap for the database's preview).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/ge/ZcGePoint3d.h"
#include "host/rx/ZcadErrorStatus.h"

class ZcDbDatabase;

enum class ZcRenderFormat { Svg, Png, Pdf };

struct ZcRenderOptions {
  int width = 1200;           // pixels (PNG) or points (SVG, PDF)
  int height = 0;             // 0: from the drawn area's proportions
  int margin = 10;            // around the drawing, same units
  bool useWindow = false;     // draw only what lies in [windowMin, windowMax] (model coordinates)
  ZcGePoint3d windowMin, windowMax;
  bool darkBackground = false;  // white paper by default: colour 7 is then drawn black
  double lineWidth = 1.0;       // same units as width
  bool transients = true;       // transient graphics (a command's live preview) drawn too; not in thumbnails
  // A coarse pass for small pictures (the thumbnail): entities under a pixel are dots, curves are drawn
  // from their records, and nothing is built and kept for later drawing.
  bool preview = false;
};

// The format a file name asks for by its extension (.svg, .png, .pdf, any case); false for others.
bool zcrenderFormatOf(const wchar_t* path, ZcRenderFormat& format);

// Draws the model space into a file of the format its extension names. eInvalidInput for another extension,
// eFileAccessErr when the file cannot be written. An empty drawing gives a blank page.
Zcad::ErrorStatus zcrenderDrawing(ZcDbDatabase* db, const wchar_t* path, const ZcRenderOptions& options = {});
Zcad::ErrorStatus zcrenderDrawing(ZcDbDatabase* db, const wchar_t* path, ZcRenderFormat format,
                                  const ZcRenderOptions& options);

// The drawing as 24-bit pixels, rows top-down, 3 bytes (R, G, B) per pixel.
std::vector<std::uint8_t> zcrenderPixels(ZcDbDatabase* db, int width, int height, const ZcRenderOptions& options = {});

// A thumbnail of the whole drawing as a device-independent bitmap (a BMP without its 14-byte file header:
// BITMAPINFOHEADER, then 24-bit rows bottom-up, each padded to 4 bytes), as the database keeps it.
std::vector<std::uint8_t> zcrenderThumbnail(ZcDbDatabase* db, int width = 160, int height = 120);
// Makes the database's preview thumbnail from its current contents.
Zcad::ErrorStatus zcrenderUpdateThumbnail(ZcDbDatabase* db);
