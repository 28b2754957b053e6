// A picture of a nesting result: the strip, the obstacles and every placed outline, as an SVG file.
#include "nest/Svg.h"

#include "nest/FeasibilityCheck.h"

#include <fstream>
#include <sstream>

namespace kroja::nest {
namespace {

// The strip's y runs up, the picture's down: y is flipped about the strip's width.
void Path(std::ostringstream& out, const Ring& ring, double width, const std::string& style) {
  out << "<path style=\"" << style << "\" d=\"";
  // The first point is written as a move and the later ones as lines. In a strip 1500 wide, a
  // point at y 200 is written at 1300.
  for (size_t i = 0; i < ring.size(); ++i) out << (i ? " L" : "M") << ring[i].x << ' ' << width - ring[i].y;
  out << " Z\"/>\n";
}

std::string Colour(int piece) {
  static const char* colours[] = {"#8dd3c7", "#ffffb3", "#bebada", "#fb8072", "#80b1d3", "#fdb462",
                                  "#b3de69", "#fccde5", "#d9d9d9", "#bc80bd", "#ccebc5", "#ffed6f"};
  // Colours repeat after twelve pieces, so pieces 0 and 12 look alike. The number must not be
  // negative, as the remainder would be too.
  return colours[piece % 12];
}

}  // namespace

std::string SolutionSvg(const NestRequest& request, const NestResult& result) {
  // The floor keeps the division by the length below defined when nothing was laid.
  double w = request.stripWidth, l = std::max(result.stripLength, 1e-9);
  double stroke = std::max(w, l) / 2000;
  std::ostringstream out;
  out.precision(10);
  // The view is one stroke larger on each side, so the border, centred on the strip's edge, is not
  // cut off. The height keeps the proportions: 1500 by 4000 gives 1600 by 600.
  out << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"" << -stroke << ' ' << -stroke << ' ' << l + 2 * stroke
      << ' ' << w + 2 * stroke << "\" width=\"" << 1600 << "\" height=\"" << 1600 * w / l << "\">\n";
  out << "<rect x=\"0\" y=\"0\" width=\"" << l << "\" height=\"" << w << "\" style=\"fill:#ffffff;stroke:#000000;"
      << "stroke-width:" << stroke << "\"/>\n";
  for (const Obstacle& obstacle : request.obstacles)
    Path(out, obstacle.outline, w, "fill:#606060;stroke:none");
  for (const Placement& p : result.placements) {
    std::ostringstream style;
    style << "fill:" << Colour(p.piece) << ";stroke:#000000;stroke-width:" << stroke;
    Path(out, PlacedOutline(request.pieces[p.piece], p), w, style.str());
  }
  out << "</svg>\n";
  return out.str();
}

bool WriteSolutionSvg(const std::string& path, const NestRequest& request, const NestResult& result) {
  std::ofstream file(path, std::ios::binary);
  file << SolutionSvg(request, result);
  return bool(file);
}

}  // namespace kroja::nest
