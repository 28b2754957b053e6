// ZcRender.cpp: pages for the three file formats and for pixels, the area a drawing covers, and the
// thumbnail bitmap of a drawing file.
#include "host/render/ZcRender.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "host/db/ZcDbBlockTableRecord.h"
#include "host/db/ZcDbDatabase.h"
#include "host/db/ZcDbEntity.h"
#include "host/db/ZcDbText.h"
#include "host/render/ZcRenderPainter.h"
#include "host/render/ZcRenderView.h"
#include "host/win/CString.h"
#include "host/win/WinFiles.h"

namespace {

// Lets unique_ptr release a cairo surface on every way out, the early error returns of
// zcrenderDrawing included. A context holds its own reference to its surface, so either may be
// released first.
struct SurfaceDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
  void operator()(cairo_t* c) const { cairo_destroy(c); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using Context = std::unique_ptr<cairo_t, ContextDeleter>;

// A box in model coordinates. drawnArea fills it with min not above max in x and y, and the view
// and the page height are both worked out from it.
struct Area {
  ZcGePoint3d min, max;
};

// Room for a text's descenders and ascenders, which geometric extents may leave out.
void addTextBox(ZcDbExtents& all, const ZcDbText* text) {
  // The same choice of anchor as in ZcRenderPainter::drawText, so that the box sits where the text
  // will be drawn. The two have to change together.
  const bool atPosition = text->horizontalMode() == ZcDb::kTextLeft && text->verticalMode() == ZcDb::kTextBase;
  const ZcGePoint3d anchor = atPosition ? text->position() : text->alignmentPoint();
  const double h = text->height();
  // Both points keep the anchor's x, so only the vertical range grows: a text of height 10 at y =
  // 0 reserves -3.5 to 11.
  all.addPoint({anchor.x, anchor.y - 0.35 * h, anchor.z});
  all.addPoint({anchor.x, anchor.y + 1.1 * h, anchor.z});
}

// What the page shows: the window asked for, else the extents of the model space's entities.
Area drawnArea(ZcDbDatabase* db, const ZcRenderOptions& options) {
  if (options.useWindow) {
    // The window's corners may come in any order: (10, 0) and (0, 5) give min (0, 0) and max (10,
    // 5). The z values are not used.
    return {{std::min(options.windowMin.x, options.windowMax.x), std::min(options.windowMin.y, options.windowMax.y), 0},
            {std::max(options.windowMin.x, options.windowMax.x), std::max(options.windowMin.y, options.windowMax.y), 0}};
  }
  ZcDbExtents all;
  ZcDbObjectIdArray ids;
  {
    // The ids are copied out, so the block record's pointer can go out of scope before the
    // entities are opened one by one.
    ZcDbObjectPointer<ZcDbBlockTableRecord> space(db->modelSpaceId(), ZcDb::kForRead);
    if (space) ids = space->entityIds();
  }
  for (int i = 0; i < ids.length(); ++i) {
    ZcDbObjectPointer<ZcDbEntity> entity(ids[i], ZcDb::kForRead);
    ZcDbExtents ext;
    // Transients left out of the picture must not stretch its frame either; the painter skips them
    // by the same option.
    if (!entity || entity->isErased() || (ids[i].isTransient() && !options.transients)) continue;
    // The coarse pass frames the picture on the boxes entities give cheaply.
    const Zcad::ErrorStatus es = options.preview ? entity->getRoughExtents(ext) : entity->getGeomExtents(ext);
    // Failed extents add nothing to the area, but a text still gets its box from addTextBox below.
    if (es == Zcad::eOk) all.addExt(ext);
    if (const auto* text = ZcDbText::cast(entity.get())) addTextBox(all, text);
  }
  if (!all.isValid()) return {{0, 0, 0}, {297, 210, 0}};  // an empty drawing: a blank sheet
  return {all.minPoint(), all.maxPoint()};
}

int pageHeight(const Area& area, const ZcRenderOptions& options) {
  // An explicit height wins, and the drawing is then fitted into that page. Otherwise the height
  // follows from the area's proportions, the width and the margin.
  if (options.height > 0) return options.height;
  return static_cast<int>(ZcRenderView::heightFor(area.min, area.max, options.width, options.margin));
}

void paint(cairo_t* cr, ZcDbDatabase* db, const Area& area, double width, double height,
           const ZcRenderOptions& options) {
  if (options.darkBackground) cairo_set_source_rgb(cr, 0.13, 0.14, 0.16);
  else cairo_set_source_rgb(cr, 1, 1, 1);
  // Covers the whole surface, so it has to come before the entities.
  cairo_paint(cr);
  const ZcRenderView view(area.min, area.max, width, height, options.margin);
  // Entities are not filtered by the window, so their paths can run far beyond the page. The clip
  // cuts them at the page edge, margin included.
  if (options.useWindow) {
    cairo_rectangle(cr, 0, 0, width, height);
    cairo_clip(cr);
  }
  ZcRenderPainter painter(cr, db, view, options);
  if (options.preview) painter.drawModelSpacePreview(static_cast<int>(width), static_cast<int>(height));
  else painter.drawModelSpace();
}

// SVG and PDF surfaces are tied to the path from the start, while a PNG is drawn in memory and
// zcrenderDrawing writes it afterwards. On failure cairo returns a surface in an error state, not
// null, so the caller has to check its status.
Surface fileSurface(ZcRenderFormat format, const std::string& path, double w, double h) {
  switch (format) {
    case ZcRenderFormat::Svg: return Surface(cairo_svg_surface_create(path.c_str(), w, h));
    case ZcRenderFormat::Pdf: return Surface(cairo_pdf_surface_create(path.c_str(), w, h));
    case ZcRenderFormat::Png: break;
  }
  return Surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(w), static_cast<int>(h)));
}

// Renders into a 24-bit image surface of the given size.
Surface imageOf(ZcDbDatabase* db, int width, int height, const ZcRenderOptions& options) {
  Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, std::max(width, 1), std::max(height, 1)));
  Context cr(cairo_create(surface.get()));
  paint(cr.get(), db, drawnArea(db, options), width, height, options);
  // Pending drawing must reach the image memory before zcrenderPixels reads it directly.
  cairo_surface_flush(surface.get());
  return surface;
}

// Low byte first whatever the machine's own byte order, as the bitmap format wants: 0x1234 becomes
// 34 12.
void put16(std::vector<std::uint8_t>& out, unsigned v) {
  out.push_back(static_cast<std::uint8_t>(v & 0xFF));
  out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}

}  // namespace

bool zcrenderFormatOf(const wchar_t* path, ZcRenderFormat& format) {
  // A null path counts as an empty name, which matches no extension. When the result is false,
  // format is left as it was.
  const std::wstring lower = zcwinToLower(path ? path : L"");
  if (lower.ends_with(L".svg")) return format = ZcRenderFormat::Svg, true;
  if (lower.ends_with(L".png")) return format = ZcRenderFormat::Png, true;
  if (lower.ends_with(L".pdf")) return format = ZcRenderFormat::Pdf, true;
  return false;
}

Zcad::ErrorStatus zcrenderDrawing(ZcDbDatabase* db, const wchar_t* path, const ZcRenderOptions& options) {
  ZcRenderFormat format;
  if (!zcrenderFormatOf(path, format)) return Zcad::eInvalidInput;
  return zcrenderDrawing(db, path, format, options);
}

Zcad::ErrorStatus zcrenderDrawing(ZcDbDatabase* db, const wchar_t* path, ZcRenderFormat format,
                                  const ZcRenderOptions& options) {
  if (!db) return Zcad::eNoDatabase;
  if (!path || !*path || options.width <= 0) return Zcad::eInvalidInput;
  // Measured once and used for both the page height and the view, so the page's proportions match
  // what is drawn on it.
  const Area area = drawnArea(db, options);
  const int height = pageHeight(area, options);
  const std::string native = zcwinNativePath(path);
  Surface surface = fileSurface(format, native, options.width, height);
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return Zcad::eFileAccessErr;
  {
    // The inner block releases the context before the PNG is written and the surface finished. The
    // page is shown for the paged formats; an image has no pages.
    Context cr(cairo_create(surface.get()));
    paint(cr.get(), db, area, options.width, height, options);
    if (format != ZcRenderFormat::Png) cairo_show_page(cr.get());
  }
  if (format == ZcRenderFormat::Png &&
      cairo_surface_write_to_png(surface.get(), native.c_str()) != CAIRO_STATUS_SUCCESS)
    return Zcad::eFileAccessErr;
  // Finishing writes out what is left of an SVG or PDF. A write error can appear as late as this,
  // so the status is read once more afterwards.
  cairo_surface_finish(surface.get());
  return cairo_surface_status(surface.get()) == CAIRO_STATUS_SUCCESS ? Zcad::eOk : Zcad::eFileAccessErr;
}

std::vector<std::uint8_t> zcrenderPixels(ZcDbDatabase* db, int width, int height, const ZcRenderOptions& options) {
  std::vector<std::uint8_t> pixels;
  if (!db || width <= 0 || height <= 0) return pixels;
  Surface surface = imageOf(db, width, height, options);
  const unsigned char* data = cairo_image_surface_get_data(surface.get());
  // Rows are found by cairo's own stride, since the image's row length is for cairo to decide.
  const int stride = cairo_image_surface_get_stride(surface.get());
  pixels.reserve(static_cast<size_t>(width) * height * 3);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::uint32_t px;
      // memcpy reads the pixel without alignment or aliasing trouble. A value of 0x00112233 is
      // pushed as 11, 22, 33.
      std::memcpy(&px, data + y * stride + x * 4, 4);  // native-endian 0x00RRGGBB
      pixels.push_back(static_cast<std::uint8_t>(px >> 16));
      pixels.push_back(static_cast<std::uint8_t>(px >> 8));
      pixels.push_back(static_cast<std::uint8_t>(px));
    }
  }
  return pixels;
}

std::vector<std::uint8_t> zcrenderThumbnail(ZcDbDatabase* db, int width, int height) {
  std::vector<std::uint8_t> dib;
  if (!db || width <= 0 || height <= 0) return dib;
  ZcRenderOptions options;
  options.margin = 4;
  options.preview = true;
  options.transients = false;  // the thumbnail shows what the file holds
  const std::vector<std::uint8_t> rgb = zcrenderPixels(db, width, height, options);
  // Rounds the row up to a multiple of 4 bytes: a width of 160 stays at 480, a width of 161 goes
  // from 483 to 484.
  const int rowBytes = (width * 3 + 3) & ~3;
  // BITMAPINFOHEADER: size, width, height (positive: rows bottom-up), planes, bits, no compression,
  // image size, 2835 pixels per metre (72 dpi) both ways, no palette.
  put32(dib, 40);
  put32(dib, static_cast<std::uint32_t>(width));
  put32(dib, static_cast<std::uint32_t>(height));
  put16(dib, 1);
  put16(dib, 24);
  put32(dib, 0);
  put32(dib, static_cast<std::uint32_t>(rowBytes * height));
  put32(dib, 2835);
  put32(dib, 2835);
  put32(dib, 0);
  put32(dib, 0);
  // The pixels come top-down and the bitmap wants the bottom row first. For 160 by 120 the first
  // byte read is at (119 * 160 + 0) * 3 = 57120.
  for (int y = height - 1; y >= 0; --y) {
    for (int x = 0; x < width; ++x) {
      const std::uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
      dib.push_back(p[2]);  // blue, green, red
      dib.push_back(p[1]);
      dib.push_back(p[0]);
    }
    // Fills the row up to rowBytes; a width of 161 gets one zero byte.
    for (int pad = width * 3; pad < rowBytes; ++pad) dib.push_back(0);
  }
  return dib;
}

Zcad::ErrorStatus zcrenderUpdateThumbnail(ZcDbDatabase* db) {
  if (!db) return Zcad::eNoDatabase;
  db->setThumbnailBitmap(zcrenderThumbnail(db));
  return Zcad::eOk;
}
