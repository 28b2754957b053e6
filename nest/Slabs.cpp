// A ring's edges sorted into horizontal bands and a grid of cells, so that point tests against a placed outline look
// at a few edges. The search asks "is this vertex inside, and how deep" millions of times a second.
#include "nest/Slabs.h"

namespace kroja::nest {
namespace {

double SquaredDistanceToEdge(Point p, Point a, Point b) {
  double vx = b.x - a.x, vy = b.y - a.y;
  double len2 = vx * vx + vy * vy;
  double t = len2 > 0 ? std::clamp(((p.x - a.x) * vx + (p.y - a.y) * vy) / len2, 0.0, 1.0) : 0;
  return Dist2(p, {a.x + t * vx, a.y + t * vy});
}

double DistanceToBox(Point p, const Box& box) {
  double dx = std::max({box.minX - p.x, 0.0, p.x - box.maxX}), dy = std::max({box.minY - p.y, 0.0, p.y - box.maxY});
  return std::sqrt(dx * dx + dy * dy);
}

// Whether segment ab meets the box (clipped against each side in turn).
bool SegmentMeetsBox(Point a, Point b, const Box& box) {
  double lo = 0, hi = 1;
  auto clip = [&](double from, double along, double least, double most) {
    if (along == 0) return from >= least && from <= most;
    double t0 = (least - from) / along, t1 = (most - from) / along;
    if (t0 > t1) std::swap(t0, t1);
    lo = std::max(lo, t0), hi = std::min(hi, t1);
    return lo <= hi;
  };
  return clip(a.x, b.x - a.x, box.minX, box.maxX) && clip(a.y, b.y - a.y, box.minY, box.maxY);
}

// The least distance between segment ab and the box: between disjoint convex shapes, it is that of a corner of
// one to the other.
double SegmentToBox(Point a, Point b, const Box& box) {
  if (SegmentMeetsBox(a, b, box)) return 0;
  double least = std::min(DistanceToBox(a, box), DistanceToBox(b, box));
  for (Point c : {Point{box.minX, box.minY}, Point{box.maxX, box.minY}, Point{box.minX, box.maxY}, Point{box.maxX, box.maxY}})
    least = std::min(least, DistanceToSegment(c, a, b));
  return least;
}

// The greatest distance from a point of the box to segment ab: distance to a segment is convex, so at a corner.
double SegmentFromBox(Point a, Point b, const Box& box) {
  double most = 0;
  for (Point c : {Point{box.minX, box.minY}, Point{box.maxX, box.minY}, Point{box.minX, box.maxY}, Point{box.maxX, box.maxY}})
    most = std::max(most, DistanceToSegment(c, a, b));
  return most;
}

}  // namespace

Slabs::Slabs(const Ring& ring) {
  size_t n = ring.size();
  if (n < 3) return;
  BuildCells(ring);
  if (n < 8) return;  // a walk over a few edges is as quick as the bands
  Box box = BoundsOf(ring);
  bands_ = int(std::clamp<size_t>(n / 2, 1, 32));
  minY_ = box.minY;
  height_ = box.height() / bands_;
  if (!(height_ > 0)) {
    bands_ = 0;
    return;
  }
  std::vector<std::vector<std::uint32_t>> lists(static_cast<size_t>(bands_));
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    int lo = BandOf(std::min(ring[i].y, ring[j].y)), hi = BandOf(std::max(ring[i].y, ring[j].y));
    for (int k = lo; k <= hi; ++k) lists[size_t(k)].push_back(std::uint32_t(i));
  }
  start_.push_back(0);
  double room = 1e-9 * std::max(box.width(), box.height());
  for (const auto& list : lists) {
    edges_.insert(edges_.end(), list.begin(), list.end());
    start_.push_back(std::uint32_t(edges_.size()));
    double left = INFINITY, right = -INFINITY;
    for (std::uint32_t i : list) {
      double x0 = ring[i].x, x1 = ring[i == 0 ? n - 1 : i - 1].x;
      left = std::min({left, x0, x1}), right = std::max({right, x0, x1});
    }
    leftOf_.push_back(left - room);
    rightOf_.push_back(right + room);
  }
}

// Cells of about equal sides, a few hundred over the box. The grid reaches a little past the box, so that a point
// beyond it is clear of the ring by more than any rounding, and so is every point of a cell that no edge meets.
void Slabs::BuildCells(const Ring& ring) {
  Box box = BoundsOf(ring);
  double size = std::max(box.width(), box.height()), margin = 2e-9 * size;
  // Each cell weighs every edge: the largest outlines (obstacles are not simplified) keep to the bands alone.
  if (!(box.width() > 0 && box.height() > 0) || ring.size() > 4096) return;
  double wanted = std::clamp(4.0 * double(ring.size()), 32.0, 256.0);
  columns_ = std::clamp(int(std::lround(std::sqrt(wanted * box.width() / box.height()))), 1, 64);
  rows_ = std::clamp(int(std::lround(wanted / columns_)), 1, 64);
  gridX_ = box.minX - margin, gridY_ = box.minY - margin;
  double cellW = (box.width() + 2 * margin) / columns_, cellH = (box.height() + 2 * margin) / rows_;
  perX_ = 1 / cellW, perY_ = 1 / cellH;
  size_t n = ring.size();
  std::vector<double> least(n), most(n);
  for (int r = 0; r < rows_; ++r)
    for (int c = 0; c < columns_; ++c) {
      // Grown, so that a point the rounding of CellOf puts in this cell lies in it too.
      Box cell{gridX_ + c * cellW - margin, gridY_ + r * cellH - margin, gridX_ + (c + 1) * cellW + margin,
               gridY_ + (r + 1) * cellH + margin};
      double nearestMost = INFINITY;
      bool touched = false;
      for (size_t i = 0; i < n; ++i) {
        const Point &a = ring[i == 0 ? n - 1 : i - 1], &b = ring[i];
        least[i] = SegmentToBox(a, b, cell), most[i] = SegmentFromBox(a, b, cell);
        nearestMost = std::min(nearestMost, most[i]);
        touched = touched || least[i] <= margin;
      }
      Kind kind = touched ? kMixed
                  : PointInRing(ring, {(cell.minX + cell.maxX) / 2, (cell.minY + cell.maxY) / 2}) ? kInside
                                                                                                 : kOutside;
      Cell out;
      if (kind != kOutside) {
        // No point of the cell is further from its nearest edge than nearestMost; an edge further off than that
        // from the whole cell is nobody's nearest, with room for the rounding of the distances.
        double reach = nearestMost * (1 + 1e-9) + margin;
        out.deepest = std::nextafter(float(reach), INFINITY);
        out.first = std::uint32_t(nearest_.size());
        for (size_t i = 0; i < n; ++i)
          if (least[i] <= reach) nearest_.push_back(std::uint32_t(i));
        out.count = std::uint32_t(nearest_.size() - out.first);
      }
      kinds_.push_back(kind);
      cells_.push_back(out);
    }
}

int Slabs::BandOf(double y) const { return std::clamp(int((y - minY_) / height_), 0, bands_ - 1); }

bool Slabs::Inside(const Ring& ring, Point p) const {
  if (columns_ == 0) return InsideByBands(ring, p);
  int k = CellOf(p);
  if (k < 0) return false;
  return kinds_[size_t(k)] == kMixed ? InsideByBands(ring, p) : kinds_[size_t(k)] == kInside;
}

bool Slabs::InsideByBands(const Ring& ring, Point p) const {
  if (bands_ == 0) return PointInRing(ring, p);
  double top = minY_ + height_ * bands_;
  if (p.y < minY_ || p.y > top) return false;
  int k = BandOf(p.y);
  if (p.x > rightOf_[size_t(k)] || p.x < leftOf_[size_t(k)]) return false;
  size_t n = ring.size();
  bool inside = false;
  for (std::uint32_t s = start_[size_t(k)]; s < start_[size_t(k) + 1]; ++s) {
    size_t i = edges_[s];
    const Point& a = ring[i];
    const Point& b = ring[i == 0 ? n - 1 : i - 1];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

double Slabs::Depth(const Ring& ring, Point p) const { return DepthAbove(ring, p, 0); }

double Slabs::DepthAbove(const Ring& ring, Point p, double floor) const {
  // An edge nearer than this settles it; kept clear of the rounding of the square.
  double settled = floor * floor * (1 - 1e-12);
  size_t n = ring.size();
  double best = INFINITY;
  auto near = [&](size_t i) {
    best = std::min(best, SquaredDistanceToEdge(p, ring[i == 0 ? n - 1 : i - 1], ring[i]));
    return best < settled;
  };
  if (columns_ > 0) {
    // The cell's own edges hold the nearest one; a cell that lies no deeper than the floor needs no look.
    int k = CellOf(p);
    if (k < 0 || kinds_[size_t(k)] == kOutside) return 0;
    const Cell& cell = cells_[size_t(k)];
    if (cell.deepest <= floor || (kinds_[size_t(k)] == kMixed && !InsideByBands(ring, p))) return 0;
    for (std::uint32_t s = cell.first; s < cell.first + cell.count; ++s)
      if (near(nearest_[s])) return 0;
    return std::sqrt(best);
  }
  if (!Inside(ring, p)) return 0;
  if (bands_ == 0) {
    for (size_t i = 0; i < n; ++i)
      if (near(i)) return 0;
    return std::sqrt(best);
  }
  // The nearest edge: bands outwards from the point's own, until a band lies further off than the nearest so far.
  int home = BandOf(p.y);
  auto scan = [&](int k) {
    if (k < 0 || k >= bands_) return false;
    for (std::uint32_t s = start_[size_t(k)]; s < start_[size_t(k) + 1]; ++s)
      if (near(edges_[s])) return true;
    return false;
  };
  if (scan(home)) return 0;
  for (int reach = 1; reach < bands_; ++reach) {
    // Every edge not yet seen lies in bands at least this far off.
    double below = p.y - (minY_ + height_ * (home - reach + 1)), above = minY_ + height_ * (home + reach) - p.y;
    double gap = std::min(below, above);
    if (gap * gap >= best) break;
    if (scan(home - reach) || scan(home + reach)) return 0;
  }
  return std::sqrt(best);
}

}  // namespace kroja::nest
