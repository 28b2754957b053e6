// TiledPdf.cpp: pages drawn with cairo in points (1/72 inch); the sheet's millimetres mapped per page.
#include "exchange/TiledPdf.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace {

// Draws a sheet into a PDF, either cut into overlapping pages at full size or whole on one page at
// a scale. Both ways take the sheet's extents, scale the cairo context once so that all later
// lengths are millimetres, and hand a page frame to the shared drawing code, which maps sheet
// points through it. Page furniture is drawn after the sheet and lies over it. Cairo keeps the
// first error and ignores later calls, so failures are looked for only once, when the surface is
// closed.
constexpr double kPointsPerMm = 72.0 / 25.4;
// Not multiplied by the frame's scale, so a 1:5 page has lines as thick as a 1:1 page.
constexpr double kLineWidth = 0.3;   // mm
constexpr double kCross = 5.0;       // mm, half the span of an alignment cross

// The page's mapping: a sheet point (mm, y up) to page millimetres (y down).
struct PageFrame {
  // With `left` 180 and a margin of 10, sheet x 200 lands at 30 mm on the page. `top` is the
  // largest y shown, and y is subtracted from it because the page counts downwards.
  double left, top;   // sheet coordinates at the printable area's top-left corner
  double margin;
  double scale = 1.0;
  double X(double x) const { return margin + (x - left) * scale; }
  double Y(double y) const { return margin + (top - y) * scale; }
};

// Pen numbers play no part here: everything is drawn in black. A path of fewer than two points has
// no line and is passed over.
void DrawSheet(cairo_t* cr, const PlotSheet& sheet, const PageFrame& f) {
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, kLineWidth);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  for (const auto& path : sheet.paths) {
    if (path.points.size() < 2) continue;
    cairo_move_to(cr, f.X(path.points[0].x), f.Y(path.points[0].y));
    for (size_t i = 1; i < path.points.size(); ++i) cairo_line_to(cr, f.X(path.points[i].x), f.Y(path.points[i].y));
    if (path.closed) cairo_close_path(cr);
    cairo_stroke(cr);
  }
  cairo_select_font_face(cr, "sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  for (const auto& t : sheet.texts) {
    cairo_save(cr);
    cairo_move_to(cr, f.X(t.at.x), f.Y(t.at.y));
    // Cairo's positive angles turn clockwise on a y-down page, so the sign is changed to keep the
    // sheet's counter-clockwise angle. The save and restore keep the turn from reaching the next
    // text.
    cairo_rotate(cr, -t.angle);
    cairo_set_font_size(cr, t.height * f.scale);
    cairo_show_text(cr, t.text.c_str());
    cairo_restore(cr);
  }
}

void Label(cairo_t* cr, double x, double y, double size, const std::string& text) {
  cairo_select_font_face(cr, "sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, size);
  cairo_move_to(cr, x, y);
  cairo_show_text(cr, text.c_str());
}

void Cross(cairo_t* cr, double x, double y) {
  cairo_set_line_width(cr, 0.2);
  cairo_move_to(cr, x - kCross, y);
  cairo_line_to(cr, x + kCross, y);
  cairo_move_to(cr, x, y - kCross);
  cairo_line_to(cr, x, y + kCross);
  // Stroking also clears the path; otherwise the arc would be joined to the last arm by a line.
  cairo_stroke(cr);
  cairo_arc(cr, x, y, kCross * 0.4, 0, 2 * M_PI);
  cairo_stroke(cr);
}

// Filled black on a white ground, so that nothing drawn beneath spoils it, with its size written below.
void TestSquare(cairo_t* cr, double x, double y) {
  cairo_set_source_rgb(cr, 1, 1, 1);
  // The ground reaches from 2 mm above the square to 10 mm below it, which takes in the label's
  // baseline at 7 mm.
  cairo_rectangle(cr, x - 2, y - 2, kTestSquare + 4, kTestSquare + 12);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_rectangle(cr, x, y, kTestSquare, kTestSquare);
  cairo_fill(cr);
  Label(cr, x, y + kTestSquare + 7, 5.0, "50 mm");
}

// Finishing the surface writes out what is still pending, so the status is read after that and
// before the surface is destroyed. `error` is left alone on success.
bool Finish(cairo_surface_t* surface, cairo_t* cr, std::string& error) {
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  const cairo_status_t status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) error = cairo_status_to_string(status);
  return status == CAIRO_STATUS_SUCCESS;
}

}  // namespace

void PaperMillimetres(PaperSize paper, double& width, double& height) {
  switch (paper) {
    case PaperSize::A3: width = 297.0, height = 420.0; break;
    case PaperSize::Letter: width = 215.9, height = 279.4; break;
    // A4 falls here too, so width and height are set for whatever value comes in.
    default: width = 210.0, height = 297.0; break;
  }
}

int WriteTiledPdf(const PlotSheet& sheet, const TileOptions& options, const std::string& path, std::string& error) {
  double width = 0, height = 0;
  PaperMillimetres(options.paper, width, height);
  const double printW = width - 2 * options.margin, printH = height - 2 * options.margin;
  // The floor of 1 mm keeps the step positive when the overlap is as wide as the printable area or
  // wider; the page counts divide by it.
  const double stepX = std::max(1.0, printW - options.overlap), stepY = std::max(1.0, printH - options.overlap);
  GarmentPoint min{}, max{};
  if (!sheet.Extents(min, max)) max = min = {0, 0};
  // A4 with margin and overlap of 10 prints 190 mm and steps 180: a sheet 550 wide gives (550 -
  // 10) / 180 = 3 columns. The 1e-9 keeps rounding noise from adding a fourth, and an empty sheet
  // still gets one page.
  const int columns = std::max(1, static_cast<int>(std::ceil((max.x - min.x - options.overlap) / stepX - 1e-9)));
  const int rows = std::max(1, static_cast<int>(std::ceil((max.y - min.y - options.overlap) / stepY - 1e-9)));

  cairo_surface_t* surface = cairo_pdf_surface_create(path.c_str(), width * kPointsPerMm, height * kPointsPerMm);
  cairo_t* cr = cairo_create(surface);
  cairo_scale(cr, kPointsPerMm, kPointsPerMm);
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      // Row 0 starts at the sheet's largest y, so the pages run from the top down.
      const PageFrame f{min.x + c * stepX, max.y - r * stepY, options.margin};
      cairo_save(cr);
      cairo_rectangle(cr, options.margin, options.margin, printW, printH);
      cairo_clip(cr);
      DrawSheet(cr, sheet, f);
      // The crosses sit at the corners of the pages' steps, so neighbouring pages show them in one place.
      for (double dx : {0.0, stepX}) {
        for (double dy : {0.0, stepY}) Cross(cr, options.margin + dx, options.margin + dy);
      }
      // The edge of the overlap each neighbour repeats.
      const double dash[] = {2.0, 2.0};
      cairo_set_dash(cr, dash, 2, 0);
      cairo_set_line_width(cr, 0.2);
      if (c + 1 < columns) {
        cairo_move_to(cr, options.margin + stepX, options.margin);
        cairo_line_to(cr, options.margin + stepX, options.margin + printH);
      }
      if (r + 1 < rows) {
        cairo_move_to(cr, options.margin, options.margin + stepY);
        cairo_line_to(cr, options.margin + printW, options.margin + stepY);
      }
      cairo_stroke(cr);
      cairo_set_dash(cr, nullptr, 0, 0);
      if (r == 0 && c == 0) TestSquare(cr, options.margin + kTestSquareInset, options.margin + kTestSquareInset);
      // Lifts the clip, which would otherwise cut off the label in the bottom margin.
      cairo_restore(cr);
      Label(cr, options.margin, height - options.margin / 2.5, 4.0,
            "R" + std::to_string(r + 1) + " C" + std::to_string(c + 1) + "  (" + std::to_string(rows) + " x " +
                std::to_string(columns) + ")");
      cairo_show_page(cr);
    }
  }
  return Finish(surface, cr, error) ? rows * columns : 0;
}

int WriteScaledPdf(const PlotSheet& sheet, double scale, double margin, const std::string& path, std::string& error) {
  GarmentPoint min{}, max{};
  if (!sheet.Extents(min, max)) max = min = {0, 0};
  // 50 + 2 * 5 + 10 = 70 mm, the last 10 leaving room for the square's label.
  const double square = kTestSquare + 2 * kTestSquareInset + 10.0;
  // A sheet of 1000 x 800 at 0.2 with margins of 10 gives a page 220 wide and 160 + 70 + 20 = 250
  // high.
  const double width = std::max((max.x - min.x) * scale, square) + 2 * margin;
  const double height = (max.y - min.y) * scale + square + 2 * margin;
  cairo_surface_t* surface = cairo_pdf_surface_create(path.c_str(), width * kPointsPerMm, height * kPointsPerMm);
  cairo_t* cr = cairo_create(surface);
  cairo_scale(cr, kPointsPerMm, kPointsPerMm);
  PageFrame f{min.x, max.y, margin, scale};
  cairo_save(cr);
  // Moves only the sheet below the band of the test square, which is drawn after the restore and
  // stays 50 mm at every scale.
  cairo_translate(cr, 0, square);
  DrawSheet(cr, sheet, f);
  cairo_restore(cr);
  TestSquare(cr, margin + kTestSquareInset, margin + kTestSquareInset);
  cairo_show_page(cr);
  return Finish(surface, cr, error) ? 1 : 0;
}
