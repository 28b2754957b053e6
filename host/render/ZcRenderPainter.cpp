// ZcRenderPainter.cpp: entities to cairo paths. Every curve kind the kernel knows is drawn by sampling
// its parameter; polylines follow their bulges exactly; texts use the toy font face scaled to cap height.
#include "host/render/ZcRenderPainter.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "host/db/ZcDbAttribute.h"
#include "host/db/ZcDbAttributeDefinition.h"
#include "host/db/ZcDbBlockReference.h"
#include "host/db/ZcDbBlockTableRecord.h"
#include "host/db/ZcDbCurve.h"
#include "host/db/ZcDbDatabase.h"
#include "host/db/ZcDbLayerTableRecord.h"
#include "host/db/ZcDbLine.h"
#include "host/db/ZcDbMText.h"
#include "host/db/ZcDbPoint.h"
#include "host/db/ZcDbPolyline.h"
#include "host/db/ZcDbRegion.h"
#include "host/db/ZcDbText.h"
#include "host/ed/ZcEdColor.h"
#include "host/win/CString.h"

namespace {

constexpr int kMaxBlockDepth = 16;     // nested references deeper than this are cut off (self-reference)
// Faint enough for lines beneath a region to stay visible; the outline is stroked at full
// strength.
constexpr double kRegionFillAlpha = 0.18;
constexpr double kCapHeightPerEm = 0.72;  // the toy sans face's capital height, per unit of font size

ZcRenderRgb fromPacked(unsigned long bgr) {
  return {zcedRed(bgr) / 255.0, zcedGreen(bgr) / 255.0, zcedBlue(bgr) / 255.0};
}

// The entities an explode made are the caller's to delete.
struct Exploded {
  // The array holds untyped pointers, so each is cast back to ZcDbEntity for its destructor to
  // run. The parts can be used until this object goes out of scope.
  ZcDbVoidPtrArray items;
  ~Exploded() {
    for (int i = 0; i < items.length(); ++i) delete static_cast<ZcDbEntity*>(items[i]);
  }
};

// Appends just the points between a and b; the caller adds both ends. The step is the largest
// angle, in radians, that one straight piece may span.
void appendArc(std::vector<ZcGePoint3d>& out, const ZcGePoint3d& a, const ZcGePoint3d& b, double bulge,
               double step) {
  // A bulge is the tangent of a quarter of the included angle, so a bulge of 1 gives 4 * 45
  // degrees, a half circle.
  const double theta = 4 * std::atan(bulge);  // included angle, signed (positive: counter-clockwise)
  const double chord = std::hypot(b.x - a.x, b.y - a.y);
  // Coinciding ends give the chord no direction, and the divisions by its length below would fail.
  if (chord < 1e-12) return;
  const double radius = chord / (2 * std::sin(std::fabs(theta) / 2));
  // The centre lies on the chord's perpendicular bisector, on the left for a positive bulge.
  const double mx = (a.x + b.x) / 2, my = (a.y + b.y) / 2;
  // Signed distance from the chord's midpoint to the centre. Chord 2 with bulge 1 gives radius 1
  // and h = 0, so the centre is the midpoint. Beyond a half circle the cosine turns negative and
  // moves the centre to the other side.
  const double h = radius * std::cos(theta / 2) * (theta > 0 ? 1 : -1);
  const double nx = -(b.y - a.y) / chord, ny = (b.x - a.x) / chord;
  const double cx = mx + nx * h, cy = my + ny * h;
  const double start = std::atan2(a.y - cy, a.x - cx);
  // At least two pieces, so that even a slight bulge gets a point off the chord. A half circle at
  // step 0.05 needs 62.8, rounded up to 63 pieces, which is 62 points in between.
  const int n = std::max(2, static_cast<int>(std::ceil(std::fabs(theta) / step)));
  for (int i = 1; i < n; ++i) {
    const double t = start + theta * i / n;
    out.push_back({cx + radius * std::cos(t), cy + radius * std::sin(t), a.z});
  }
}

}  // namespace

std::vector<ZcGePoint3d> zcrenderPolylinePoints(const ZcDbPolyline* polyline, double step) {
  std::vector<ZcGePoint3d> out;
  const unsigned n = polyline->numVerts();
  const bool closed = polyline->isClosed();
  for (unsigned i = 0; i < n; ++i) {
    ZcGePoint3d p;
    polyline->getPointAt(i, p);
    out.push_back(p);
    // The last vertex of an open polyline starts no segment, so its bulge is not read.
    if (i + 1 == n && !closed) break;
    ZcGePoint3d q;
    // The index wraps round for the closing segment: with four vertices it runs from vertex 3 to
    // vertex 0.
    polyline->getPointAt((i + 1) % n, q);
    double bulge = 0;
    polyline->getBulgeAt(i, bulge);
    if (std::fabs(bulge) > 1e-12) appendArc(out, p, q, bulge, step);
  }
  // Repeating the first point lets callers stroke a closed polyline as an open run. A single
  // vertex stays one point, which strokePoints draws as a dot.
  if (closed && n > 1) out.push_back(out.front());
  return out;
}

ZcRenderPainter::ZcRenderPainter(cairo_t* cr, ZcDbDatabase* db, const ZcRenderView& view,
                                 const ZcRenderOptions& options)
    : m_cr(cr), m_db(db), m_view(view), m_options(options) {
  cairo_set_line_width(m_cr, options.lineWidth);
  // With round caps cairo also shows a line of zero length, as a dot.
  cairo_set_line_cap(m_cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(m_cr, CAIRO_LINE_JOIN_ROUND);
}

void ZcRenderPainter::drawModelSpace() {
  ZcDbObjectIdArray ids;
  {
    ZcDbObjectPointer<ZcDbBlockTableRecord> space(m_db->modelSpaceId(), ZcDb::kForRead);
    if (!space) return;
    ids = space->entityIds();
  }
  for (int i = 0; i < ids.length(); ++i) {
    ZcDbObjectPointer<ZcDbEntity> entity(ids[i], ZcDb::kForRead);
    // Null and 0 mark the top level: there is no reference to take a colour from, and attribute
    // definitions are drawn.
    if (entity) drawEntity(entity.get(), nullptr, 0);
  }
}

// Each layer's record is read once and then kept, so a layer changed during this painter's life
// keeps its first look here.
const ZcRenderPainter::LayerInfo& ZcRenderPainter::layerInfo(const std::wstring& name) {
  auto it = m_layers.find(name);
  if (it != m_layers.end()) return it->second;
  // These values stand when the layer cannot be opened: its entities are shown in the ink colour.
  LayerInfo info{true, paletteColour(7)};
  ZcDbObjectPointer<ZcDbLayerTableRecord> layer(m_db->layerId(name.c_str()), ZcDb::kForRead);
  if (layer) {
    info.shown = !layer->isOff() && !layer->isFrozen();
    const ZcCmColor c = layer->color();
    info.colour = c.isByColor() ? ZcRenderRgb{c.red() / 255.0, c.green() / 255.0, c.blue() / 255.0}
                                : paletteColour(c.colorIndex());
  }
  return m_layers.emplace(name, info).first->second;
}

ZcRenderRgb ZcRenderPainter::paletteColour(int index) const {
  // Colour 7 is the ink colour: black on paper, white on a dark screen.
  if (index == 7 || index <= 0 || index >= 256) {
    return m_options.darkBackground ? ZcRenderRgb{1, 1, 1} : ZcRenderRgb{0, 0, 0};
  }
  return fromPacked(zcedGetRGB(index));
}

// The order of the tests matters: the layer "0" rule has to come before the general by-layer one.
// In a red reference, a by-layer entity on "0" is drawn red, while one on another layer takes that
// layer's colour.
ZcRenderRgb ZcRenderPainter::colourOf(const ZcDbEntity* entity, const ZcRenderRgb* byBlock) {
  const ZcCmColor c = entity->color();
  if (c.isByColor()) return {c.red() / 255.0, c.green() / 255.0, c.blue() / 255.0};
  // Inside a block, layer "0" takes the reference's properties.
  if (c.isByLayer() && byBlock && entity->layer() == L"0") return *byBlock;
  if (c.isByLayer()) return layerInfo(entity->layer()).colour;
  if (c.isByBlock()) return byBlock ? *byBlock : paletteColour(7);
  return paletteColour(c.colorIndex());
}

void ZcRenderPainter::setColour(const ZcRenderRgb& c, double alpha) {
  cairo_set_source_rgba(m_cr, c.r, c.g, c.b, alpha);
}

void ZcRenderPainter::drawEntity(const ZcDbEntity* entity, const ZcRenderRgb* byBlock, int depth) {
  if (entity->isErased() || entity->visibility() == ZcDb::kInvisible) return;
  if (!m_options.transients && entity->objectId().isTransient()) return;
  // This also holds for parts inside blocks, and a reference on a hidden layer returns here before
  // its contents are unpacked.
  if (!layerInfo(entity->layer()).shown) return;
  const ZcRenderRgb colour = colourOf(entity, byBlock);
  // Definitions and attributes are texts too, so they are tested before ZcDbText; otherwise the
  // plain text branch would take them and their own display rules would be lost.
  if (const auto* attdef = ZcDbAttributeDefinition::cast(entity)) {
    if (depth == 0) drawText(attdef, colour);  // definitions show only outside their block
    return;
  }
  if (const auto* attribute = ZcDbAttribute::cast(entity)) {
    if (!attribute->isInvisible()) drawText(attribute, colour);
    return;
  }
  if (const auto* text = ZcDbText::cast(entity)) return drawText(text, colour);
  if (const auto* mtext = ZcDbMText::cast(entity)) return drawMText(mtext, colour);
  if (const auto* point = ZcDbPoint::cast(entity)) return drawDot(point->position(), colour);
  if (const auto* curve = ZcDbCurve::cast(entity)) return drawCurve(curve, colour);
  if (ZcDbBlockReference::cast(entity)) return drawBlockReference(entity, colour, depth);
  // Has to come before the general fallback, which would draw the boundary curves without the
  // fill.
  if (ZcDbRegion::cast(entity)) return drawRegion(entity, colour);
  drawExploded(entity, colour, depth);
}

std::vector<ZcGePoint3d> ZcRenderPainter::curvePoints(const ZcDbCurve* curve) const {
  if (const auto* line = ZcDbLine::cast(curve)) return {line->startPoint(), line->endPoint()};
  if (const auto* polyline = ZcDbPolyline::cast(curve)) return zcrenderPolylinePoints(polyline, 0.05);
  double start = 0, end = 0, length = 0;
  // Without a usable parameter range the result is empty, and strokePoints then draws nothing.
  if (curve->getStartParam(start) != Zcad::eOk || curve->getEndParam(end) != Zcad::eOk || end <= start) return {};
  if (curve->getDistAtParam(end, length) != Zcad::eOk) length = 0;
  // About one sample per two page units of length, within bounds that keep small arcs round and files small.
  const int n = std::clamp(static_cast<int>(length * m_view.scale() / 2), 32, 4000);
  std::vector<ZcGePoint3d> points;
  points.reserve(static_cast<size_t>(n) + 1);
  for (int i = 0; i <= n; ++i) {
    ZcGePoint3d p;
    // A point that cannot be computed is left out, and its neighbours are joined directly.
    if (curve->getPointAtParam(start + (end - start) * i / n, p) == Zcad::eOk) points.push_back(p);
  }
  return points;
}

void ZcRenderPainter::strokePoints(const std::vector<ZcGePoint3d>& points, const ZcRenderRgb& colour, bool closed) {
  if (points.empty()) return;
  if (points.size() == 1) return drawDot(points.front(), colour);
  cairo_new_path(m_cr);
  cairo_move_to(m_cr, m_view.pageX(points[0]), m_view.pageY(points[0]));
  for (size_t i = 1; i < points.size(); ++i) cairo_line_to(m_cr, m_view.pageX(points[i]), m_view.pageY(points[i]));
  if (closed) cairo_close_path(m_cr);
  setColour(colour);
  cairo_stroke(m_cr);
}

void ZcRenderPainter::drawCurve(const ZcDbCurve* curve, const ZcRenderRgb& colour) {
  // Closed polylines already end on their first point, so the path needs no closing here.
  strokePoints(curvePoints(curve), colour, /*closed=*/false);
}

void ZcRenderPainter::drawDot(const ZcGePoint3d& p, const ZcRenderRgb& colour) {
  // Without a new path cairo_arc would draw a line from the current point to the start of the
  // circle. The radius is 1.5 line widths but at least 1: a line width of 0.5 gives 0.75, raised
  // to 1.
  cairo_new_path(m_cr);
  cairo_arc(m_cr, m_view.pageX(p), m_view.pageY(p), std::max(1.0, m_options.lineWidth * 1.5), 0, 2 * M_PI);
  setColour(colour);
  cairo_fill(m_cr);
}

// Works in page units around the anchor. alignX is the share of the text's advance that lies
// before the anchor: 0 for left, 0.5 for centred, 1 for right.
void ZcRenderPainter::drawTextAt(const std::wstring& text, const ZcGePoint3d& anchor, double height,
                                 double rotation, double widthFactor, double alignX, int vertMode,
                                 const ZcRenderRgb& colour) {
  const double pageHeight = height * m_view.scale();
  if (text.empty() || pageHeight < 0.5) return;
  const std::string utf8 = zcwinToUtf8(text);
  // The restore at the end undoes the font and the three transformations, so later paths are again
  // in plain page coordinates.
  cairo_save(m_cr);
  cairo_select_font_face(m_cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  // Height means capital height here, so the font size is larger: capitals 18 page units high need
  // a size of 25.
  cairo_set_font_size(m_cr, pageHeight / kCapHeightPerEm);
  cairo_translate(m_cr, m_view.pageX(anchor), m_view.pageY(anchor));
  cairo_rotate(m_cr, -rotation);  // the page's y axis points down
  // Scaling after the rotation stretches the text along its own baseline. A factor of zero would
  // put the cairo context into an error state and stop further drawing, so factors that are not
  // positive count as 1.
  cairo_scale(m_cr, widthFactor > 0 ? widthFactor : 1.0, 1.0);
  cairo_text_extents_t ext;
  cairo_text_extents(m_cr, utf8.c_str(), &ext);
  // Positive dy moves the baseline down the page: one capital height for top, half of it for
  // middle. For bottom, a text 14 high with a y bearing of -10 reaches 4 below its baseline, so it
  // is raised by 4.
  const double dy = vertMode == ZcDb::kTextTop ? pageHeight : vertMode == ZcDb::kTextVertMid ? pageHeight / 2
                  : vertMode == ZcDb::kTextBottom ? -(ext.height + ext.y_bearing) : 0.0;
  cairo_move_to(m_cr, -ext.x_advance * alignX, dy);
  setColour(colour);
  cairo_show_text(m_cr, utf8.c_str());
  cairo_restore(m_cr);
}

void ZcRenderPainter::drawText(const ZcDbText* text, const ZcRenderRgb& colour) {
  const ZcDb::TextHorzMode h = text->horizontalMode();
  const ZcDb::TextVertMode v = text->verticalMode();
  const bool atPosition = h == ZcDb::kTextLeft && v == ZcDb::kTextBase;
  const double alignX = h == ZcDb::kTextCenter || h == ZcDb::kTextMid ? 0.5 : h == ZcDb::kTextRight ? 1.0 : 0.0;
  // The middle mode centres both ways, so it overrides whatever vertical mode the text carries.
  const int vert = h == ZcDb::kTextMid ? ZcDb::kTextVertMid : v;
  drawTextAt(text->textString(), atPosition ? text->position() : text->alignmentPoint(), text->height(),
             text->rotation(), text->widthFactor(), alignX, vert, colour);
}

void ZcRenderPainter::drawMText(const ZcDbMText* text, const ZcRenderRgb& colour) {
  // Paragraphs ("\P" or new lines) go one below the other, 5/3 of the text height apart.
  std::wstring contents = text->contents();
  for (size_t at; (at = contents.find(L"\\P")) != std::wstring::npos;) contents.replace(at, 2, L"\n");
  ZcGePoint3d anchor = text->location();
  const double step = text->textHeight() * 5.0 / 3.0;
  size_t from = 0;
  // Using <= lets a trailing new line or an empty text give one last empty piece, which drawTextAt
  // skips. Empty paragraphs still count as a line and keep their gap.
  for (int line = 0; from <= contents.size(); ++line) {
    const size_t eol = contents.find(L'\n', from);
    const std::wstring piece = contents.substr(from, eol == std::wstring::npos ? std::wstring::npos : eol - from);
    // Each line moves at right angles to the baseline: straight down at rotation 0, and to the
    // right at 90 degrees. A text height of 3 gives a step of 5.
    const ZcGePoint3d at{anchor.x + std::sin(text->rotation()) * step * line,
                         anchor.y - std::cos(text->rotation()) * step * line, anchor.z};
    drawTextAt(piece, at, text->textHeight(), text->rotation(), 1.0, 0.0, ZcDb::kTextTop, colour);
    if (eol == std::wstring::npos) break;
    from = eol + 1;
  }
}

void ZcRenderPainter::drawBlockReference(const ZcDbEntity* ref, const ZcRenderRgb& colour, int depth) {
  // At the depth limit the contents are dropped, which ends a block that contains itself; the
  // reference's attributes are still drawn.
  if (depth < kMaxBlockDepth) drawExploded(ref, colour, depth);
  // The reference's own attributes, which explode does not give.
  std::vector<ZcDbObjectId> attributes;
  ref->subEntityIds(attributes);
  for (const ZcDbObjectId& id : attributes) {
    ZcDbObjectPointer<ZcDbEntity> attribute(id, ZcDb::kForRead);
    // The reference's colour is passed on as the by-block colour for its attributes, as
    // drawExploded does for the parts.
    if (attribute) drawEntity(attribute.get(), &colour, depth + 1);
  }
}

// Draws the parts one level deeper with this entity's colour as their by-block colour. The result
// is false when there were no parts and at most a dot was drawn.
bool ZcRenderPainter::drawExploded(const ZcDbEntity* entity, const ZcRenderRgb& colour, int depth) {
  Exploded parts;
  if (entity->explode(parts.items) != Zcad::eOk || parts.items.length() == 0) {
    // Nothing to take apart: a point-sized entity still shows where it is.
    ZcDbExtents ext;
    if (entity->getGeomExtents(ext) == Zcad::eOk && ext.isValid()) drawDot(ext.minPoint(), colour);
    return false;
  }
  for (int i = 0; i < parts.items.length(); ++i) {
    if (const auto* part = static_cast<const ZcDbEntity*>(parts.items[i])) {
      // Attributes are drawn by drawBlockReference from the reference itself, so drawing them here
      // as well would show them twice.
      if (ZcDbAttribute::cast(part) || ZcDbAttributeDefinition::cast(part)) continue;
      drawEntity(part, &colour, depth + 1);
    }
  }
  return true;
}

void ZcRenderPainter::drawRegion(const ZcDbEntity* region, const ZcRenderRgb& colour) {
  Exploded parts;
  if (region->explode(parts.items) != Zcad::eOk) return;
  // The boundary curves, joined into loops where one ends at the next one's start.
  std::vector<std::vector<ZcGePoint3d>> loops;
  for (int i = 0; i < parts.items.length(); ++i) {
    const auto* curve = ZcDbCurve::cast(static_cast<const ZcDbEntity*>(parts.items[i]));
    if (!curve) continue;
    std::vector<ZcGePoint3d> pts = curvePoints(curve);
    if (pts.empty()) continue;
    // A curve is compared with the end of the loop being built and with no earlier one, so joining
    // relies on the curves coming in boundary order. The shared point is skipped when appending.
    if (!loops.empty() && loops.back().back().distanceTo(pts.front()) < 1e-6) {
      loops.back().insert(loops.back().end(), pts.begin() + 1, pts.end());
    } else {
      loops.push_back(std::move(pts));
    }
  }
  // All loops go into one path, so the even-odd rule can leave holes open: a point inside both the
  // outer loop and an inner one is enclosed twice and stays unfilled, whichever way the loops run.
  cairo_new_path(m_cr);
  for (const auto& loop : loops) {
    cairo_move_to(m_cr, m_view.pageX(loop[0]), m_view.pageY(loop[0]));
    for (size_t i = 1; i < loop.size(); ++i) cairo_line_to(m_cr, m_view.pageX(loop[i]), m_view.pageY(loop[i]));
    cairo_close_path(m_cr);
  }
  cairo_set_fill_rule(m_cr, CAIRO_FILL_RULE_EVEN_ODD);
  setColour(colour, kRegionFillAlpha);
  // The path is kept for the stroke, which goes over the tint so that the outline stays solid.
  cairo_fill_preserve(m_cr);
  setColour(colour);
  cairo_stroke(m_cr);
}
