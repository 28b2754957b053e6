// ZcGeExtents3d.cpp: growing, transforming and comparing axis-aligned boxes.
// An empty box adds nothing and contains nothing.
#include "host/ge/ZcGeExtents3d.h"

#include <algorithm>

#include "host/ge/ZcGeMatrix3d.h"

// Keeps a box as two corners and a flag that says whether they hold anything. The two-corner
// constructor, addExt and transformBy all feed points through addPoint, so the lower corner stays
// lowest whatever order the points come in. The mutators return the box itself and can be chained.
// The comparisons test the flag first, but center() does not, so its result has meaning for a
// valid box only.
ZcGeExtents3d::ZcGeExtents3d(const ZcGePoint3d& a, const ZcGePoint3d& b) {
  addPoint(a);
  addPoint(b);
}

ZcGePoint3d ZcGeExtents3d::center() const {
  return {(min_.x + max_.x) / 2.0, (min_.y + max_.y) / 2.0, (min_.z + max_.z) / 2.0};
}

ZcGeExtents3d& ZcGeExtents3d::addPoint(const ZcGePoint3d& p) {
  if (!valid_) {
    // The first point becomes both corners, so the unused corners of an empty box never enter the
    // min and max below.
    min_ = max_ = p;
    valid_ = true;
    return *this;
  }
  min_ = {std::min(min_.x, p.x), std::min(min_.y, p.y), std::min(min_.z, p.z)};
  max_ = {std::max(max_.x, p.x), std::max(max_.y, p.y), std::max(max_.z, p.z)};
  return *this;
}

ZcGeExtents3d& ZcGeExtents3d::addExt(const ZcGeExtents3d& e) {
  if (e.valid_) addPoint(e.min_).addPoint(e.max_);
  return *this;
}

ZcGeExtents3d& ZcGeExtents3d::expandBy(const ZcGeVector3d& v) {
  if (!valid_) return *this;
  // Taken before either corner moves, as the limit for shrinking: for x from 0 to 10 and v.x = -7,
  // both sides stop at 5.
  const ZcGePoint3d c = center();
  min_ = {std::min(min_.x - v.x, c.x), std::min(min_.y - v.y, c.y), std::min(min_.z - v.z, c.z)};
  max_ = {std::max(max_.x + v.x, c.x), std::max(max_.y + v.y, c.y), std::max(max_.z + v.z, c.z)};
  return *this;
}

ZcGeExtents3d& ZcGeExtents3d::transformBy(const ZcGeMatrix3d& m) {
  if (!valid_) return *this;
  // Copies, because addPoint overwrites the corners while the loop still needs the old ones.
  const ZcGePoint3d lo = min_, hi = max_;
  valid_ = false;
  // The bits of i pick the corner: i = 5 takes hi.x, lo.y, hi.z. Turning a box can enlarge it, so
  // repeated turns add up.
  for (int i = 0; i < 8; ++i)
    addPoint(m.apply(ZcGePoint3d(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z)));
  return *this;
}

bool ZcGeExtents3d::contains(const ZcGePoint3d& p, double tol) const {
  return valid_ && p.x >= min_.x - tol && p.x <= max_.x + tol && p.y >= min_.y - tol && p.y <= max_.y + tol &&
         p.z >= min_.z - tol && p.z <= max_.z + tol;
}

bool ZcGeExtents3d::contains(const ZcGeExtents3d& e, double tol) const {
  // Two opposite corners are enough for axis-aligned boxes; an empty outer box fails in the point
  // overload.
  return e.valid_ && contains(e.min_, tol) && contains(e.max_, tol);
}

bool ZcGeExtents3d::intersects(const ZcGeExtents3d& e, double tol) const {
  // Boxes that merely touch count as intersecting, even with tol 0.
  return valid_ && e.valid_ && e.min_.x <= max_.x + tol && e.max_.x >= min_.x - tol &&
         e.min_.y <= max_.y + tol && e.max_.y >= min_.y - tol && e.min_.z <= max_.z + tol &&
         e.max_.z >= min_.z - tol;
}

bool ZcGeExtents3d::isEqualTo(const ZcGeExtents3d& e, const ZcGeTol& tol) const {
  if (valid_ != e.valid_) return false;
  return !valid_ || (min_.isEqualTo(e.min_, tol) && max_.isEqualTo(e.max_, tol));
}
