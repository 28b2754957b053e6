// A ring's edges sorted into horizontal bands, so that point tests against a placed outline look at a few edges.
// The search asks "is this vertex inside, and how deep" millions of times a second; a band holds each edge reaching it.
#include "nest/Slabs.h"

namespace kroja::nest {
namespace {

double SquaredDistanceToEdge(Point p, Point a, Point b) {
  double vx = b.x - a.x, vy = b.y - a.y;
  double len2 = vx * vx + vy * vy;
  double t = len2 > 0 ? std::clamp(((p.x - a.x) * vx + (p.y - a.y) * vy) / len2, 0.0, 1.0) : 0;
  return Dist2(p, {a.x + t * vx, a.y + t * vy});
}

}  // namespace

Slabs::Slabs(const Ring& ring) {
  size_t n = ring.size();
  if (n < 8) return;  // a walk over a few edges is as quick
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

int Slabs::BandOf(double y) const { return std::clamp(int((y - minY_) / height_), 0, bands_ - 1); }

bool Slabs::Inside(const Ring& ring, Point p) const {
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
  if (!Inside(ring, p)) return 0;
  // An edge nearer than this settles it; kept clear of the rounding of the square.
  double settled = floor * floor * (1 - 1e-12);
  size_t n = ring.size();
  double best = INFINITY;
  auto near = [&](size_t i) {
    best = std::min(best, SquaredDistanceToEdge(p, ring[i == 0 ? n - 1 : i - 1], ring[i]));
    return best < settled;
  };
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
