// Poles of a ring: disjoint inscribed circles, largest first, that stand in for the shape when overlap is weighed.
// Two shapes whose poles meet certainly overlap, and how deep the poles press gives a smooth overlap measure.
#include "nest/Poles.h"

namespace kroja::nest {
namespace {

struct Sample {
  Point p;
  double boundary;   // distance to the ring
  double clearance;  // distance to the ring and to every pole so far
};

std::vector<Sample> InteriorSamples(const Ring& ring, size_t wanted) {
  Box box = BoundsOf(ring);
  double step = std::sqrt(box.width() * box.height() / double(wanted));
  std::vector<Sample> samples;
  for (double y = box.minY + step / 2; y < box.maxY; y += step)
    for (double x = box.minX + step / 2; x < box.maxX; x += step)
      if (PointInRing(ring, {x, y})) {
        double d = DistanceToBoundary(ring, {x, y});
        samples.push_back({{x, y}, d, d});
      }
  return samples;
}

// Hill-climbs a pole centre from its sample point to where the circle can grow largest.
Pole Refined(const Ring& ring, const std::vector<Pole>& poles, Point start, double step) {
  auto clearance = [&](Point p) {
    if (!PointInRing(ring, p)) return -1.0;
    double c = DistanceToBoundary(ring, p);
    for (const Pole& q : poles) c = std::min(c, std::sqrt(Dist2(p, q.centre)) - q.radius);
    return c;
  };
  Point best = start;
  double bestValue = clearance(start);
  for (; step > 1e-4 * std::max(bestValue, 1e-12); step /= 2) {
    bool moved = true;
    while (moved) {
      moved = false;
      for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
        Point p{best.x + dx * step, best.y + dy * step};
        double v = clearance(p);
        if (v > bestValue) bestValue = v, best = p, moved = true;
      }
    }
  }
  return {best, bestValue};
}

}  // namespace

PoleArrays ArraysOf(const std::vector<Pole>& poles) {
  PoleArrays arrays{};
  for (const Pole& pole : poles) {
    if (arrays.count == PoleArrays::capacity) break;
    arrays.x[arrays.count] = pole.centre.x, arrays.y[arrays.count] = pole.centre.y, arrays.r[arrays.count] = pole.radius;
    ++arrays.count;
  }
  return arrays;
}

std::vector<Pole> PolesOf(const Ring& ring, size_t maxPoles, double smallest, double coverage) {
  std::vector<Sample> samples = InteriorSamples(ring, 2500);
  std::vector<Pole> poles;
  Box box = BoundsOf(ring);
  double step = std::sqrt(box.width() * box.height() / 2500.0);
  double area = std::abs(SignedArea(ring)), covered = 0;
  while (poles.size() < maxPoles && !samples.empty() && covered < coverage * area) {
    auto top = std::max_element(samples.begin(), samples.end(),
                                [](const Sample& a, const Sample& b) { return a.clearance < b.clearance; });
    if (top->clearance <= 0) break;
    Pole pole = Refined(ring, poles, top->p, step / 2);
    if (!poles.empty() && pole.radius < smallest * poles.front().radius) break;
    poles.push_back(pole);
    covered += M_PI * pole.radius * pole.radius;
    for (Sample& s : samples)
      s.clearance = std::min(s.clearance, std::sqrt(Dist2(s.p, pole.centre)) - pole.radius);
  }
  return poles;
}

}  // namespace kroja::nest
