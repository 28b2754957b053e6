// ZcWebScene.cpp: entities to primitives (curves sampled, block references taken apart with their parts'
// colours resolved), layers, and the change set the database reactor fills.
#include "host/web/ZcWebScene.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>

#include "host/db/ZcDbArc.h"
#include "host/db/ZcDbAttribute.h"
#include "host/db/ZcDbAttributeDefinition.h"
#include "host/db/ZcDbBlockReference.h"
#include "host/db/ZcDbBlockTableRecord.h"
#include "host/db/ZcDbCircle.h"
#include "host/db/ZcDbCurve.h"
#include "host/db/ZcDbDatabase.h"
#include "host/db/ZcDbLayerTableRecord.h"
#include "host/db/ZcDbLine.h"
#include "host/db/ZcDbMText.h"
#include "host/db/ZcDbPoint.h"
#include "host/db/ZcDbPolyline.h"
#include "host/db/ZcDbRegion.h"
#include "host/db/ZcDbSpline.h"
#include "host/db/ZcDbSymbolTable.h"
#include "host/db/ZcDbText.h"
#include "host/ed/ZcEdColor.h"
#include "host/render/ZcRenderPainter.h"
#include "host/web/ZcWebJson.h"

namespace {

// Turns database entities into JSON primitives and keeps track of what has to be sent again. Each
// top-level entity gets its own PrimitiveWriter, which goes down through block references and
// exploded parts, appends their shapes to the message and grows one bounding box. The reactor
// callbacks record only ids and flags; the objects themselves are read when a message is taken,
// which then clears the record. follow has to attach a database before its changes are noticed.
constexpr int kMaxBlockDepth = 16;  // deeper nesting is cut off (a block that holds itself)
constexpr double kArcStep = 0.15;   // radians between the samples of a polyline's arc segment
constexpr int kCurveSamples = 48;   // samples of an ellipse (and of any other curve kind)
constexpr int kSamplesPerSpan = 4;  // samples between two fit points (or control points) of a spline

std::string hexColour(unsigned r, unsigned g, unsigned b) {
  // Exactly seven characters and the closing zero. The masks keep each channel to two digits: 255,
  // 128, 0 gives "#ff8000".
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", r & 0xFF, g & 0xFF, b & 0xFF);
  return text;
}

struct LayerLook {
  bool shown = true;
  std::string colour;
};

// The layers of one database as the entities being written need them, read once each.
class Layers {
 public:
  explicit Layers(ZcDbDatabase* db) : db_(db) {}
  // The answer is kept, so a Layers object should live no longer than the writing of one message,
  // or it would miss later layer changes. The reference stays valid while other layers are added,
  // because std::map does not move its nodes. A name without a layer record counts as shown, in
  // palette colour 7.
  const LayerLook& of(const std::wstring& name) {
    auto it = looks_.find(name);
    if (it != looks_.end()) return it->second;
    LayerLook look{true, zcwebPaletteColour(7)};
    if (auto* layer =
            ZcDbLayerTableRecord::cast(db_ ? ZcDbDatabase::objectOf(db_->layerId(name.c_str())) : nullptr)) {
      look.shown = !layer->isOff() && !layer->isFrozen();
      const ZcCmColor c = layer->color();
      look.colour =
          c.isByColor() ? hexColour(c.red(), c.green(), c.blue()) : zcwebPaletteColour(c.colorIndex());
    }
    return looks_.emplace(name, look).first->second;
  }

 private:
  ZcDbDatabase* db_;
  std::map<std::wstring, LayerLook> looks_;
};

// The "Exploded" parts are the caller's to delete.
struct Exploded {
  ZcDbVoidPtrArray items;
  ~Exploded() {
    for (int i = 0; i < items.length(); ++i) delete static_cast<ZcDbEntity*>(items[i]);
  }
};

// Writes the primitives of one top-level entity and keeps their bounding box. A primitive's colour is
// empty for "the entity's own" (by layer for the page to resolve), else "#rrggbb".
class PrimitiveWriter {
 public:
  PrimitiveWriter(std::string& out, Layers& layers) : out_(out), layers_(layers) {}

  // The first matching kind wins, so the order matters: attributes and their definitions are texts
  // as well and must be caught before ZcDbText, and the sampled ZcDbCurve branch has to follow the
  // kinds written in an exact form. Depth 0 is the top-level entity; parts and attributes of a
  // reference are one deeper.
  void entity(const ZcDbEntity* e, const std::string& colour, int depth) {
    if (e->isErased() || e->visibility() == ZcDb::kInvisible) return;
    // Primitives carry no layer name, so a part on a hidden layer has to be left out here. The
    // top-level entity is written whatever its layer's state, since its layer name goes along with
    // it and the layer list says whether that layer is on.
    if (depth > 0 && !layers_.of(e->layer()).shown) return;
    if (const auto* attdef = ZcDbAttributeDefinition::cast(e)) {
      if (depth == 0) text(attdef, colour);  // a definition shows only outside its block
      return;
    }
    if (const auto* attribute = ZcDbAttribute::cast(e)) {
      if (!attribute->isInvisible()) text(attribute, colour);
      return;
    }
    if (const auto* t = ZcDbText::cast(e)) return text(t, colour);
    if (const auto* m = ZcDbMText::cast(e)) return mtext(m, colour);
    if (const auto* p = ZcDbPoint::cast(e)) return dot(p->position(), colour);
    // The "C" and "A" forms hold no normal, and an arc's angles run counter-clockwise only when
    // seen from above. Circles and arcs that do not face up therefore fall through to the sampled
    // curves.
    if (const auto* c = ZcDbCircle::cast(e); c && c->normal().z > 0) return circle(c, colour);
    if (const auto* a = ZcDbArc::cast(e); a && a->normal().z > 0) return arc(a, colour);
    if (const auto* pl = ZcDbPolyline::cast(e)) return polyline(pl, colour);
    if (const auto* curve = ZcDbCurve::cast(e)) return stroke(curvePoints(curve), colour, /*closed=*/false);
    if (ZcDbBlockReference::cast(e)) return reference(e, colour, depth);
    if (ZcDbRegion::cast(e)) return region(e, colour);
    exploded(e, colour, depth);
  }

  // The colour a part of a block reference is drawn in.
  std::string partColour(const ZcDbEntity* part, const std::string& byBlock) {
    // An empty result is meaningful. At the top level byBlock is empty, so a by-block part, or a
    // by-layer part on layer "0", follows the reference's own colour. Inside a nested block
    // byBlock is the colour already found for the inner reference. A by-layer part on another
    // layer gets that layer's colour as a fixed value, which is why a layer change makes the
    // references go out again.
    const ZcCmColor c = part->color();
    if (c.isByColor()) return hexColour(c.red(), c.green(), c.blue());
    if (c.isByLayer()) return part->layer() == L"0" ? byBlock : layers_.of(part->layer()).colour;
    if (c.isByBlock()) return byBlock;
    return zcwebPaletteColour(c.colorIndex());
  }

  // Call it only when empty() is false: before the first primitive the minimum is the largest
  // double and the maximum the lowest.
  void box(std::string& out) const {
    out += "[";
    zcwebAppendCoordinate(out, minX_);
    out += ",";
    zcwebAppendCoordinate(out, minY_);
    out += ",";
    zcwebAppendCoordinate(out, maxX_);
    out += ",";
    zcwebAppendCoordinate(out, maxY_);
    out += "]";
  }
  bool empty() const { return count_ == 0; }

 private:
  void open(char kind, const std::string& colour) {
    // The count puts the comma before the second and later primitives and also answers empty().
    // The bracket opened here is closed by the calling method.
    out_ += count_++ ? ",[\"" : "[\"";
    out_ += kind;
    out_ += "\",";
    if (colour.empty())
      out_ += "null";
    else
      zcwebAppendString(out_, std::string_view(colour));
  }
  // For positions: it grows the box as well. Radii, bulges and angles must not come this way, or
  // they would stretch the box as if they were places.
  void point(double x, double y) {
    out_ += ",";
    zcwebAppendCoordinate(out_, x);
    out_ += ",";
    zcwebAppendCoordinate(out_, y);
    grow(x, y);
  }
  void grow(double x, double y) {
    minX_ = std::min(minX_, x), minY_ = std::min(minY_, y);
    maxX_ = std::max(maxX_, x), maxY_ = std::max(maxY_, y);
  }
  void number(double v) {
    out_ += ",";
    zcwebAppendCoordinate(out_, v);
  }

  // ["P", colour, closed, x, y, bulge, ...]: a polyline with its arc segments as bulges, drawn as arcs.
  void polyline(const ZcDbPolyline* pl, const std::string& colour) {
    const unsigned n = pl->numVerts();
    if (n == 0) return;
    open('P', colour);
    out_ += pl->isClosed() ? ",1" : ",0";
    bool curved = false;
    for (unsigned i = 0; i < n; ++i) {
      ZcGePoint3d p;
      double bulge = 0;
      pl->getPointAt(i, p);
      pl->getBulgeAt(i, bulge);
      point(p.x, p.y);
      number(bulge);
      curved = curved || bulge != 0;
    }
    out_ += "]";
    // The vertices alone miss the arcs. From (0,0) to (2,0) with bulge 1, a half circle, they give
    // a box without height, although the arc swings out by 1. The samples only widen the box and
    // are not written out.
    if (curved) {
      for (const ZcGePoint3d& p : zcrenderPolylinePoints(pl, kArcStep))
        grow(p.x, p.y);  // the arcs' bulge out
    }
  }

  // ["C", colour, cx, cy, r]: drawn as a circle, not as samples.
  void circle(const ZcDbCircle* c, const std::string& colour) {
    open('C', colour);
    point(c->center().x, c->center().y);
    out_ += ",";
    zcwebAppendCoordinate(out_, c->radius());
    out_ += "]";
    // So far only the centre is in the box. Centre (10,5) with radius 2 widens it to 8,3 and 12,7.
    grow(c->center().x - c->radius(), c->center().y - c->radius());
    grow(c->center().x + c->radius(), c->center().y + c->radius());
  }

  // ["A", colour, cx, cy, r, start, end]: counter-clockwise from start to end, angles in radians.
  void arc(const ZcDbArc* a, const std::string& colour) {
    open('A', colour);
    point(a->center().x, a->center().y);
    out_ += ",";
    zcwebAppendCoordinate(out_, a->radius());
    number(a->startAngle());
    number(a->endAngle());
    out_ += "]";
    ZcDbExtents ext;
    // point has already added the centre, so the box covers the centre as well as the arc itself.
    if (a->getGeomExtents(ext) == Zcad::eOk && ext.isValid()) {
      grow(ext.minPoint().x, ext.minPoint().y);
      grow(ext.maxPoint().x, ext.maxPoint().y);
    }
  }

  void stroke(const std::vector<ZcGePoint3d>& points, const std::string& colour, bool closed) {
    if (points.empty()) return;
    // A line needs two points; a curve that yields a single one is shown as a dot.
    if (points.size() == 1) return dot(points.front(), colour);
    open('L', colour);
    out_ += closed ? ",1" : ",0";
    for (const ZcGePoint3d& p : points) point(p.x, p.y);
    out_ += "]";
  }

  void dot(const ZcGePoint3d& p, const std::string& colour) {
    open('D', colour);
    point(p.x, p.y);
    out_ += "]";
  }

  // ["T", colour, x, y, height, rotation, widthFactor, alignX, vertical, text]; vertical: 0 base,
  // 1 bottom, 2 middle, 3 top.
  void textAt(const std::wstring& s, const ZcGePoint3d& at, double height, double rotation,
              double widthFactor, double alignX, int vertical, const std::string& colour) {
    // Blank lines of an mtext end here without a primitive; mtext still counts them when it places
    // the next line.
    if (s.empty() || height <= 0) return;
    open('T', colour);
    point(at.x, at.y);
    // A width factor of 0 or less would make the text vanish or mirror it, so 1 is written
    // instead.
    for (double v : {height, rotation, widthFactor > 0 ? widthFactor : 1.0, alignX, double(vertical)})
      number(v);
    out_ += ",";
    zcwebAppendString(out_, std::wstring_view(s));
    out_ += "]";
    // The box holds the text's rough extent so that culling keeps it.
    const double length = height * widthFactor * 0.7 * static_cast<double>(s.size());
    grow(at.x + std::cos(rotation) * length, at.y + std::sin(rotation) * length);
    grow(at.x - std::sin(rotation) * height, at.y + std::cos(rotation) * height);
  }

  void text(const ZcDbText* t, const std::string& colour) {
    const ZcDb::TextHorzMode h = t->horizontalMode();
    const ZcDb::TextVertMode v = t->verticalMode();
    // Left-aligned text on the baseline is placed by its position, any other by its alignment
    // point; alignX and vertical then say which spot of the text lies there. The middle mode
    // settles both, 0.5 and 2, whatever the vertical mode is.
    const bool atPosition = h == ZcDb::kTextLeft && v == ZcDb::kTextBase;
    const double alignX = h == ZcDb::kTextCenter || h == ZcDb::kTextMid ? 0.5
                          : h == ZcDb::kTextRight                       ? 1.0
                                                                        : 0.0;
    const int vertical = h == ZcDb::kTextMid       ? 2
                         : v == ZcDb::kTextTop     ? 3
                         : v == ZcDb::kTextVertMid ? 2
                         : v == ZcDb::kTextBottom  ? 1
                                                   : 0;
    textAt(t->textString(), atPosition ? t->position() : t->alignmentPoint(), t->height(), t->rotation(),
           t->widthFactor(), alignX, vertical, colour);
  }

  void mtext(const ZcDbMText* m, const std::string& colour) {
    std::wstring contents = m->contents();
    // Turns the paragraph code into a real line break, so that the loop below splits at both
    // alike. Each match is replaced, so searching from the start again comes to an end.
    for (size_t at; (at = contents.find(L"\\P")) != std::wstring::npos;) contents.replace(at, 2, L"\n");
    const double step = m->textHeight() * 5.0 / 3.0;
    size_t from = 0;
    for (int line = 0; from <= contents.size(); ++line) {
      const size_t eol = contents.find(L'\n', from);
      const ZcGePoint3d at{m->location().x + std::sin(m->rotation()) * step * line,
                           m->location().y - std::cos(m->rotation()) * step * line, 0};
      textAt(contents.substr(from, eol == std::wstring::npos ? std::wstring::npos : eol - from), at,
             m->textHeight(), m->rotation(), 1.0, 0.0, 3, colour);
      if (eol == std::wstring::npos) break;
      from = eol + 1;
    }
  }

  void reference(const ZcDbEntity* ref, const std::string& colour, int depth) {
    // A block that holds itself ends here: at depth 16 the parts are no longer taken apart, though
    // the reference's attributes are still written.
    if (depth < kMaxBlockDepth) exploded(ref, colour, depth);
    std::vector<ZcDbObjectId> attributes;  // the reference's own attributes, which explode does not give
    ref->subEntityIds(attributes);
    for (const ZcDbObjectId& id : attributes) {
      if (const auto* a = ZcDbEntity::cast(ZcDbDatabase::objectOf(id)))
        entity(a, partColour(a, colour), depth + 1);
    }
  }

  void exploded(const ZcDbEntity* e, const std::string& colour, int depth) {
    // Owns the exploded entities until the method returns, so everything below has to write them
    // out at once and keep no pointer to them.
    Exploded parts;
    if (e->explode(parts.items) != Zcad::eOk || parts.items.length() == 0) {
      ZcDbExtents ext;  // nothing to take apart: a point-sized entity still shows where it is
      if (e->getGeomExtents(ext) == Zcad::eOk && ext.isValid()) dot(ext.minPoint(), colour);
      return;
    }
    for (int i = 0; i < parts.items.length(); ++i) {
      const auto* part = static_cast<const ZcDbEntity*>(parts.items[i]);
      // Attributes are skipped because reference writes them from its sub-entities, where a second
      // copy would be drawn over the first. Definitions would draw nothing at this depth.
      if (!part || ZcDbAttribute::cast(part) || ZcDbAttributeDefinition::cast(part)) continue;
      entity(part, partColour(part, colour), depth + 1);
    }
  }

  // ["F", colour, [x,y,...], [x,y,...]]: loops filled lightly (even-odd) and stroked.
  void region(const ZcDbEntity* r, const std::string& colour) {
    Exploded parts;
    if (r->explode(parts.items) != Zcad::eOk) return;
    std::vector<std::vector<ZcGePoint3d>> loops;
    for (int i = 0; i < parts.items.length(); ++i) {
      const auto* curve = ZcDbCurve::cast(static_cast<const ZcDbEntity*>(parts.items[i]));
      std::vector<ZcGePoint3d> pts = curve ? curvePoints(curve) : std::vector<ZcGePoint3d>{};
      // Also keeps every stored loop non-empty, which the back() and front() calls below rely on.
      if (pts.empty()) continue;
      // A piece that starts within 1e-6 of where the last loop ends continues it, without its
      // first point, which is already there: (0,0)-(4,0) and (4,0)-(4,3) become three points. A
      // piece that starts elsewhere opens a new loop, so the pieces of one loop have to come in
      // order.
      if (!loops.empty() && loops.back().back().distanceTo(pts.front()) < 1e-6) {
        loops.back().insert(loops.back().end(), pts.begin() + 1, pts.end());
      } else {
        loops.push_back(std::move(pts));
      }
    }
    if (loops.empty()) return;
    open('F', colour);
    for (const auto& loop : loops) {
      out_ += ",[";
      for (size_t i = 0; i < loop.size(); ++i) {
        if (i) out_ += ",";
        zcwebAppendCoordinate(out_, loop[i].x);
        out_ += ",";
        zcwebAppendCoordinate(out_, loop[i].y);
        grow(loop[i].x, loop[i].y);
      }
      out_ += "]";
    }
    out_ += "]";
  }

  static std::vector<ZcGePoint3d> curvePoints(const ZcDbCurve* curve) {
    if (const auto* line = ZcDbLine::cast(curve)) return {line->startPoint(), line->endPoint()};
    if (const auto* polyline = ZcDbPolyline::cast(curve)) return zcrenderPolylinePoints(polyline, kArcStep);
    double start = 0, end = 0;
    // Without a usable parameter range there is nothing to sample; stroke then writes no primitive
    // and region passes the piece over.
    if (curve->getStartParam(start) != Zcad::eOk || curve->getEndParam(end) != Zcad::eOk || end <= start)
      return {};
    int n = kCurveSamples;
    if (const auto* spline = ZcDbSpline::cast(curve)) {
      const int spans = std::max(spline->numFitPoints(), spline->numControlPoints()) - 1;
      // Ten control points and fewer fit points make 9 spans, hence 36 steps. Two points would
      // give 4 steps and are raised to 8; 150 would give 596 and are held at 400.
      n = std::clamp(spans * kSamplesPerSpan, 8, 400);
    }
    std::vector<ZcGePoint3d> points;
    points.reserve(static_cast<size_t>(n) + 1);
    // n steps need n + 1 points, both ends included. A point that cannot be computed is left out
    // and its neighbours are joined.
    for (int i = 0; i <= n; ++i) {
      ZcGePoint3d p;
      if (curve->getPointAtParam(start + (end - start) * i / n, p) == Zcad::eOk) points.push_back(p);
    }
    return points;
  }

  std::string& out_;
  Layers& layers_;
  int count_ = 0;
  double minX_ = std::numeric_limits<double>::max(), minY_ = std::numeric_limits<double>::max();
  double maxX_ = std::numeric_limits<double>::lowest(), maxY_ = std::numeric_limits<double>::lowest();
};

std::string handleText(const ZcDbObjectId& id) {
  char text[24];
  // The handle in hexadecimal is what names an entity in both "upsert" and "erase", so both have
  // to take it from here.
  std::snprintf(text, sizeof text, "%llX", static_cast<unsigned long long>(id.handle().value()));
  return text;
}

// The colour an entity of model space names for itself: empty for by layer.
std::string ownColour(const ZcDbEntity* e) {
  const ZcCmColor c = e->color();
  // Empty leaves the colour to the layer, so a plain entity need not be sent again when its layer
  // changes colour.
  if (c.isByLayer()) return {};
  if (c.isByColor()) return hexColour(c.red(), c.green(), c.blue());
  if (c.isByBlock()) return zcwebPaletteColour(7);
  return zcwebPaletteColour(c.colorIndex());
}

void appendEntityWith(std::string& out, Layers& layers, const ZcDbEntity* e) {
  out += "{\"h\":\"";
  out += handleText(e->objectId());
  out += "\",\"l\":";
  zcwebAppendString(out, std::wstring_view(e->layer()));
  const std::string colour = ownColour(e);
  if (!colour.empty()) {
    out += ",\"c\":";
    zcwebAppendString(out, std::string_view(colour));
  }
  if (e->objectId().isTransient()) out += ",\"t\":1";
  if (ZcDbBlockReference::cast(e)) out += ",\"r\":1";
  out += ",\"g\":[";
  PrimitiveWriter writer(out, layers);
  // The empty colour makes the entity's own shapes null, to be drawn in "c" or, without it, in the
  // layer's colour.
  writer.entity(e, {}, 0);
  out += "]";
  // An entity that draws nothing, such as an invisible one, is still sent, with an empty "g" and
  // no "b".
  if (!writer.empty()) {
    out += ",\"b\":";
    writer.box(out);
  }
  out += "}";
}

bool drawable(const ZcDbEntity* e) { return e && !e->isErased(); }

}  // namespace

std::string zcwebPaletteColour(int index) {
  // Colour 7 is given as black, and so is anything outside the palette, so the lookup below sees
  // only 1 to 255.
  if (index == 7 || index <= 0 || index >= 256) return "#000000";
  const unsigned long bgr = zcedGetRGB(index);
  return hexColour(zcedRed(bgr), zcedGreen(bgr), zcedBlue(bgr));
}

// Takes the scene off the database's reactors, which would otherwise go on calling an object that
// is gone.
ZcWebScene::~ZcWebScene() { follow(nullptr); }

void ZcWebScene::follow(ZcDbDatabase* db) {
  // Following the same database again must not throw away the changes recorded so far.
  if (db == db_) return;
  if (db_) db_->removeReactor(this);
  forget();
  db_ = db;
  if (db_) {
    db_->addReactor(this);
    modelSpace_ = db_->modelSpaceId();
  }
  // Set after forget, which clears it. It holds for a null database too: the next message is then
  // a drawing without layers or entities.
  everything_ = true;
}

void ZcWebScene::forget() {
  changed_.clear();
  order_.clear();
  everything_ = layers_ = blocks_ = false;
  // The model space id goes as well, so a caller that stays with the same database has to save it
  // and put it back. Without it objectModified could no longer tell model-space entities from
  // block parts.
  modelSpace_ = ZcDbObjectId();
}

void ZcWebScene::appendEntity(std::string& out, ZcDbDatabase* db, const ZcDbEntity* entity) {
  // Layer states are read afresh for this one entity.
  Layers layers(db);
  appendEntityWith(out, layers, entity);
}

void ZcWebScene::appendLayers(std::string& out) const {
  out += "[";
  bool first = true;
  // Without a database or a layer table the result is an empty list, which keeps the message
  // valid.
  auto* table = db_ ? ZcDbSymbolTable::cast(ZcDbDatabase::objectOf(db_->layerTableId())) : nullptr;
  if (table) {
    const ZcDbObjectIdArray& ids = table->recordIds();
    for (int i = 0; i < ids.length(); ++i) {
      auto* layer = ZcDbLayerTableRecord::cast(ZcDbDatabase::objectOf(ids[i]));
      if (!layer || layer->isErased()) continue;
      const ZcCmColor c = layer->color();
      out += first ? "{\"name\":" : ",{\"name\":";
      first = false;
      zcwebAppendString(out, std::wstring_view(layer->getName()));
      out += ",\"colour\":";
      zcwebAppendString(
          out, c.isByColor() ? hexColour(c.red(), c.green(), c.blue()) : zcwebPaletteColour(c.colorIndex()));
      out += !layer->isOff() && !layer->isFrozen() ? ",\"on\":true}" : ",\"on\":false}";
    }
  }
  out += "]";
}

// Writes the entities separated by commas but without brackets, and nothing at all when none
// qualify; the caller adds what goes around them.
void ZcWebScene::appendModelSpace(std::string& out, bool onlyReferences) const {
  auto* space = ZcDbBlockTableRecord::cast(db_ ? ZcDbDatabase::objectOf(modelSpace_) : nullptr);
  if (!space) return;
  Layers layers(db_);
  bool first = true;
  const ZcDbObjectIdArray& ids = space->entityIds();
  for (int i = 0; i < ids.length(); ++i) {
    const auto* e = ZcDbEntity::cast(ZcDbDatabase::objectOf(ids[i]));
    if (!drawable(e) || (onlyReferences && !ZcDbBlockReference::cast(e))) continue;
    if (!first) out += ",";
    first = false;
    appendEntityWith(out, layers, e);
  }
}

std::string ZcWebScene::drawingMessage() const {
  std::string out = "{\"type\":\"drawing\",\"layers\":";
  appendLayers(out);
  out += ",\"entities\":[";
  appendModelSpace(out, /*onlyReferences=*/false);
  out += "]}";
  return out;
}

void ZcWebScene::drawingMessages(const MessageSink& sink, size_t perMessage) const {
  std::string out = "{\"type\":\"drawing\",\"layers\":";
  appendLayers(out);
  out += ",\"entities\":[";
  auto* space = ZcDbBlockTableRecord::cast(db_ ? ZcDbDatabase::objectOf(modelSpace_) : nullptr);
  if (space) {
    Layers layers(db_);
    size_t inMessage = 0;
    const ZcDbObjectIdArray& ids = space->entityIds();
    for (int i = 0; i < ids.length(); ++i) {
      const auto* e = ZcDbEntity::cast(ZcDbDatabase::objectOf(ids[i]));
      if (!drawable(e)) continue;
      // A full message goes out only when another entity turns up, so no empty "more" follows.
      // With 2 per message, 5 entities give a "drawing" of 2, a "more" of 2 and a "more" of 1; 4
      // entities give two messages.
      if (inMessage == perMessage) {
        sink(out + "]}");
        out = "{\"type\":\"more\",\"entities\":[";
        inMessage = 0;
      }
      if (inMessage++) out += ",";
      appendEntityWith(out, layers, e);
    }
  }
  // Runs for an empty drawing too, so the sink gets at least one message.
  sink(out + "]}");
}

void ZcWebScene::afterWhole() {
  // forget clears the id, but the database is still followed and its next changes are judged by
  // it.
  const ZcDbObjectId space = modelSpace_;
  forget();
  if (db_) modelSpace_ = space;
}

void ZcWebScene::takeChangesMessages(const MessageSink& sink) {
  // Only a whole drawing is split into pieces; changes go out as a single message, or none when
  // there is nothing to tell.
  if (everything_) {
    drawingMessages(sink);
    afterWhole();
    return;
  }
  const std::string changes = takeChangesMessage();
  if (!changes.empty()) sink(changes);
}

std::string ZcWebScene::takeChangesMessage() {
  if (!hasChanges()) return {};
  if (everything_) {
    std::string whole = drawingMessage();
    afterWhole();
    return whole;
  }
  // From here on only the differences are written: layers if one changed, then entities to add or
  // replace, then handles to remove.
  std::string out = "{\"type\":\"changes\"";
  if (layers_) {
    out += ",\"layers\":";
    appendLayers(out);
  }
  out += ",\"upsert\":[";
  Layers layers(db_);
  bool first = true;
  auto add = [&](const ZcDbEntity* e) {
    if (!first) out += ",";
    first = false;
    appendEntityWith(out, layers, e);
  };
  std::string erased;
  for (const ZcDbObjectId& id : order_) {
    const auto* e = ZcDbEntity::cast(ZcDbDatabase::objectOf(id));
    // The entity's state now decides, not what happened to it on the way. One that was added and
    // then erased, or that moved to another owner since the last message, ends up under "erase".
    if (drawable(e) && e->ownerId() == modelSpace_) {
      if (!(layers_ || blocks_) || !ZcDbBlockReference::cast(e)) add(e);  // else sent again below
    } else {
      if (!erased.empty()) erased += ",";
      erased += "\"" + handleText(id) + "\"";
    }
  }
  // Block parts carry their layers' colours: a layer or a definition that changed redraws every reference.
  if (layers_ || blocks_) {
    std::string references;
    appendModelSpace(references, /*onlyReferences=*/true);
    if (!references.empty()) {
      // appendModelSpace starts its own run of commas, so the one between the two runs is added
      // here, and only if both have entities.
      if (!first) out += ",";
      out += references;
    }
  }
  out += "],\"erase\":[" + erased + "]}";
  // Saved around forget, as the same database stays followed.
  const ZcDbObjectId space = modelSpace_;
  forget();
  modelSpace_ = space;
  return out;
}

void ZcWebScene::objectModified(const ZcDbDatabase* db, const ZcDbObject* obj) {
  if (db != db_ || !obj) return;
  // A layer is no entity, so it is dealt with first. Only a flag is kept, as the whole layer list
  // is sent again.
  if (ZcDbLayerTableRecord::cast(obj)) {
    layers_ = true;
    return;
  }
  const auto* e = ZcDbEntity::cast(obj);
  if (!e) return;
  // An erased entity may have lost its owner already; it is recorded too, so that its handle
  // reaches the "erase" list.
  if (e->ownerId() == modelSpace_ || (e->ownerId().isNull() && e->isErased())) {
    // The set keeps out repeats and the vector keeps the order of the first change: three edits of
    // one entity give one entry.
    if (changed_.insert(e->objectId()).second) order_.push_back(e->objectId());
  } else if (!e->ownerId().isNull()) {
    blocks_ = true;  // a part of a block definition (or of another space)
  }
}

void ZcWebScene::contentsReplaced(const ZcDbDatabase* db) {
  if (db != db_) return;
  // Ids recorded earlier may stay, since a whole drawing takes precedence over them and clears
  // them once it is sent.
  everything_ = true;
  // The new contents can have another model space, and later changes are compared with this id.
  modelSpace_ = db_->modelSpaceId();
}

void ZcWebScene::databaseToBeDestroyed(const ZcDbDatabase* db) {
  if (db != db_) return;
  // The pointer is dropped without removeReactor, so neither follow nor the destructor touches the
  // database after it is gone.
  db_ = nullptr;
  forget();
  // Makes the next message an empty drawing in place of the one that is gone.
  everything_ = true;
}
