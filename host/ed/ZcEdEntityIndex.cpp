// ZcEdEntityIndex.cpp: rebuilding the index from model space, and the entity geometry tests. Curves are
// followed as polylines of many points, which is exact for lines and close for arcs and splines.
#include "host/ed/ZcEdEntityIndex.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <map>
#include <memory>

#include "host/db/ZcDbBlockReference.h"
#include "host/db/ZcDbBlockTableRecord.h"
#include "host/db/ZcDbCurve.h"
#include "host/db/ZcDbDatabase.h"
#include "host/db/ZcDbEntity.h"
#include "host/db/ZcDbLine.h"

namespace {

constexpr int kCurveSamples = 96;

// Transient graphics are shown, never selected.
ZcDbEntity* entityOf(const ZcDbObjectId& id) {
  if (!id.isValid() || id.isErased() || id.isTransient()) return nullptr;
  return ZcDbEntity::cast(ZcDbDatabase::objectOf(id));
}

const ZcDbObjectIdArray* modelSpace(ZcDbDatabase* db) {
  if (!db) return nullptr;
  ZcDbObjectId ms = db->modelSpaceId();
  if (!ms.isValid()) return nullptr;
  auto* btr = ZcDbBlockTableRecord::cast(ZcDbDatabase::objectOf(ms));
  return btr ? &btr->entityIds() : nullptr;
}

// Points along a curve, start and end included; false for an entity that is not a curve.
bool curvePoints(const ZcDbEntity* ent, std::vector<ZcGePoint3d>& pts) {
  const ZcDbCurve* curve = ZcDbCurve::cast(ent);
  if (!curve) return false;
  double p0 = 0, p1 = 0;
  if (curve->getStartParam(p0) != Zcad::eOk || curve->getEndParam(p1) != Zcad::eOk) return false;
  pts.clear();
  for (int i = 0; i <= kCurveSamples; ++i) {
    ZcGePoint3d p;
    if (curve->getPointAtParam(p0 + (p1 - p0) * i / kCurveSamples, p) == Zcad::eOk) pts.push_back(p);
  }
  return !pts.empty();
}

bool pointIn(const ZcGePoint3d& p, const ZcEdBox& w) {
  return p.x >= w.minX && p.x <= w.maxX && p.y >= w.minY && p.y <= w.maxY;
}

// Liang-Barsky clipping: does the segment touch the window?
bool segmentMeets(const ZcGePoint3d& a, const ZcGePoint3d& b, const ZcEdBox& w) {
  double t0 = 0, t1 = 1, dx = b.x - a.x, dy = b.y - a.y;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a.x - w.minX, w.maxX - a.x, a.y - w.minY, w.maxY - a.y};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    double t = q[i] / p[i];
    if (p[i] < 0) t0 = std::max(t0, t);
    else t1 = std::min(t1, t);
    if (t0 > t1) return false;
  }
  return true;
}

double segmentDistance(const ZcGePoint3d& a, const ZcGePoint3d& b, double x, double y) {
  double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
  double t = len2 > 0 ? std::clamp(((x - a.x) * dx + (y - a.y) * dy) / len2, 0.0, 1.0) : 0.0;
  return std::hypot(a.x + t * dx - x, a.y + t * dy - y);
}

// Least significant digit first, in as few passes of at most eleven bits as the largest order needs, the digits
// as narrow as those passes allow (fewer buckets to write to): a window that finds twice as much costs twice as
// much to put in order. Few items are sorted by comparison.
void sortByOrder(std::vector<ZcEdIndexed>& items) {
  using Hit = ZcEdIndexed;
  if (items.size() < 256) {
    std::sort(items.begin(), items.end(), [](const Hit& a, const Hit& b) { return a.order < b.order; });
    return;
  }
  uint64_t largest = 0;
  for (const auto& it : items) largest = std::max<uint64_t>(largest, it.order);
  const int bits = std::bit_width(largest);
  if (bits == 0) return;
  const int passes = (bits + 10) / 11, digitBits = (bits + passes - 1) / passes;
  const uint64_t mask = (uint64_t(1) << digitBits) - 1;
  const size_t n = items.size();
  auto spare = std::make_unique_for_overwrite<Hit[]>(n);
  Hit* from = items.data();
  Hit* to = spare.get();
  std::vector<size_t> start(static_cast<size_t>(mask) + 2);
  for (int shift = 0; shift < bits; shift += digitBits) {
    std::fill(start.begin(), start.end(), 0);
    for (size_t i = 0; i < n; ++i) ++start[((from[i].order >> shift) & mask) + 1];
    for (size_t d = 0; d <= mask; ++d) start[d + 1] += start[d];
    for (size_t i = 0; i < n; ++i) to[start[(from[i].order >> shift) & mask]++] = from[i];
    std::swap(from, to);
  }
  if (from != items.data()) std::copy(from, from + n, items.data());
}

}  // namespace

void zcedNoteDrawingChanged() {
  if (ZcDbDatabase* db = zcdbHostApplicationServices()->workingDatabase()) ZcEdEntityIndex::of(db).invalidate();
}

bool zcedEntityBox(const ZcDbEntity* ent, ZcEdBox& box) {
  ZcDbExtents ext;
  if (!ent || ent->getGeomExtents(ext) != Zcad::eOk || !ext.isValid()) return false;
  box = ZcEdBox::of(ext.minPoint().x, ext.minPoint().y, ext.maxPoint().x, ext.maxPoint().y);
  return true;
}

bool zcedEntityCrosses(const ZcDbEntity* ent, const ZcEdBox& window) {
  ZcEdBox box;
  if (!zcedEntityBox(ent, box) || !box.meets(window)) return false;
  if (box.inside(window)) return true;
  if (const auto* line = ZcDbLine::cast(ent)) return segmentMeets(line->startPoint(), line->endPoint(), window);
  std::vector<ZcGePoint3d> pts;
  if (!curvePoints(ent, pts)) return true;  // texts, references, points: their box stands for them
  if (pts.size() == 1) return pointIn(pts[0], window);
  for (size_t i = 1; i < pts.size(); ++i)
    if (segmentMeets(pts[i - 1], pts[i], window)) return true;
  return false;
}

bool zcedEntityInside(const ZcDbEntity* ent, const ZcEdBox& window) {
  ZcEdBox box;
  return zcedEntityBox(ent, box) && box.inside(window);
}

double zcedEntityDistance(const ZcDbEntity* ent, double x, double y) {
  std::vector<ZcGePoint3d> pts;
  if (curvePoints(ent, pts)) {
    double d = INFINITY;
    if (pts.size() == 1) return std::hypot(pts[0].x - x, pts[0].y - y);
    for (size_t i = 1; i < pts.size(); ++i) d = std::min(d, segmentDistance(pts[i - 1], pts[i], x, y));
    return d;
  }
  ZcEdBox box;
  if (!zcedEntityBox(ent, box)) return INFINITY;
  double dx = std::max({box.minX - x, 0.0, x - box.maxX}), dy = std::max({box.minY - y, 0.0, y - box.maxY});
  return std::hypot(dx, dy);
}

ZcEdEntityIndex& ZcEdEntityIndex::of(ZcDbDatabase* db) {
  // One index, for the drawing asked for last; a drawing going away lets go of it.
  static ZcEdEntityIndex index;
  if (index.db_ != db) index.attach(db);
  return index;
}

ZcEdEntityIndex::~ZcEdEntityIndex() { attach(nullptr); }

void ZcEdEntityIndex::attach(ZcDbDatabase* db) {
  if (db_) db_->removeReactor(this);
  db_ = db;
  if (db_) db_->addReactor(this);
  index_.clear();
  shownBlocks_.clear();
  dirty_ = true;
}

void ZcEdEntityIndex::place(const ZcDbEntity* ent) {
  const auto key = reinterpret_cast<uint64_t>(ent->objectId().stub());
  ZcEdBox box;
  if (ent->isErased() || !zcedEntityBox(ent, box)) {
    index_.remove(key);
    return;
  }
  // Handles past the index's order limit (only a file can give them) share the last order.
  const uint64_t order = std::min(ent->objectId().handle().value(), ZcEdSpatialIndex::kOrderLimit - 1);
  index_.insert(key, box, order, !ent->persistentReactors().isEmpty());
  if (const auto* ref = ZcDbBlockReference::cast(ent)) shownBlocks_.insert(ref->blockTableRecord());
}

void ZcEdEntityIndex::objectModified(const ZcDbDatabase*, const ZcDbObject* obj) {
  if (dirty_) return;  // built whole at the next use anyway
  const ZcDbObjectId model = db_->modelSpaceId();
  const ZcDbEntity* ent = ZcDbEntity::cast(obj);
  if (!ent) {
    // A block record changed: its references may look different (model space itself only lists more).
    if (ZcDbBlockTableRecord::cast(obj) && obj->objectId() != model && shownBlocks_.count(obj->objectId()))
      dirty_ = true;
    return;
  }
  const ZcDbObjectId owner = ent->ownerId();
  if (owner == model) return place(ent);
  if (!owner.isValid()) return;
  const ZcDbObject* parent = ZcDbDatabase::objectOf(owner);
  if (const auto* whole = ZcDbEntity::cast(parent); whole && whole->ownerId() == model) {
    place(whole);  // a part of a model-space entity (an attribute, a vertex) changes its box
  } else if (shownBlocks_.count(owner)) {
    dirty_ = true;  // an entity of a block that references show
  }
}

void ZcEdEntityIndex::sync() {
  if (!dirty_) return;
  dirty_ = false;
  ++rebuilds_;
  index_.clear();
  shownBlocks_.clear();
  const ZcDbObjectIdArray* ids = modelSpace(db_);
  if (!ids) return;
  for (int i = 0; i < ids->length(); ++i)
    if (ZcDbEntity* ent = entityOf((*ids)[i])) place(ent);
  index_.repack();  // the entities placed since the last growth lie where they fell
}

std::vector<ZcEdIndexed> ZcEdEntityIndex::boxesIn(const ZcEdBox& window) {
  sync();
  std::vector<ZcEdIndexed> found;
  index_.query(window, found);
  // Drawing order (handles grow as entities are made), so selections come out the same every time.
  sortByOrder(found);
  // Erased entities have left the index, and an entity keeps its object while the drawing lives: only
  // transient graphics can be among the finds, and only while the drawing has any are the stubs read.
  if (!db_ || !db_->hasTransientObjects()) return found;
  found.erase(std::remove_if(found.begin(), found.end(),
                             [](const ZcEdIndexed& f) {  // an indexed entity has its object
                               return reinterpret_cast<const ZcDbStub*>(f.key)->flags().transient;
                             }),
              found.end());
  return found;
}

std::vector<ZcDbObjectId> ZcEdEntityIndex::candidates(const ZcEdBox& window) {
  std::vector<ZcDbObjectId> ids;
  for (const ZcEdIndexed& f : boxesIn(window))
    if (entityOf(zcedIndexedId(f))) ids.push_back(zcedIndexedId(f));
  return ids;
}

std::vector<ZcDbObjectId> ZcEdEntityIndex::all() const {
  std::vector<ZcDbObjectId> out;
  if (const ZcDbObjectIdArray* ids = modelSpace(db_)) {
    out.reserve(static_cast<size_t>(ids->length()));
    for (int i = 0; i < ids->length(); ++i)
      if (entityOf((*ids)[i])) out.push_back((*ids)[i]);
  }
  return out;
}

void ZcEdEntityIndex::everything(std::vector<ZcDbObjectId>& out, std::vector<size_t>& marked) const {
  out.clear();
  marked.clear();
  const ZcDbObjectIdArray* ids = modelSpace(db_);
  if (!ids) return;
  const int n = ids->length();
  out.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    // What entityOf asks, from the stub's flags alone: the objects of a big drawing are not in the caches, and
    // the flags of the stubs made one after the other lie in one array.
    const ZcDbStub* stub = (*ids)[i].stub();
    if (!stub) continue;
    const ZcDbStubFlags flags = stub->flags();
    if (!flags.entity || flags.erased || flags.transient) continue;
    if (flags.reactors) marked.push_back(out.size());
    out.push_back((*ids)[i]);
  }
}

ZcDbObjectId ZcEdEntityIndex::last() const {
  if (const ZcDbObjectIdArray* ids = modelSpace(db_))
    for (int i = ids->length() - 1; i >= 0; --i)
      if (entityOf((*ids)[i])) return (*ids)[i];
  return ZcDbObjectId();
}
