// The first solution: items one at a time, largest first, each dropped to the left and bottom of the strip at
// the best of many sampled clear positions.
#include "nest/Construction.h"

#include <numeric>

namespace kroja::nest {
namespace {

double WidestForm(const Problem& problem) {
  double widest = 0;
  for (const Kind& kind : problem.kinds)
    for (const Form& form : kind.forms) widest = std::max(widest, std::max(form.box.width(), form.box.height()));
  return widest;
}

// A strip long enough to hold every item side by side, past every obstacle.
double RoomyLength(const Problem& problem) {
  double length = 2 * problem.margin;
  for (size_t i = 0; i < problem.items.size(); ++i) {
    const Kind& kind = problem.kinds[problem.items[i].kind];
    if (problem.items[i].fixed) {
      length = std::max(length, kind.forms[0].box.maxX) + problem.margin;
      continue;
    }
    double narrowest = INFINITY;
    for (const Form& form : kind.forms) narrowest = std::min(narrowest, form.box.width());
    length += narrowest;
  }
  return length * 1.01;
}

// Past everything placed so far, at the bottom: clear unless an obstacle is in the way, then further on.
Pose PastTheEnd(const Layout& layout, size_t i, double end) {
  const Form& form = layout.form(i, 0);
  double step = std::max(form.box.width(), 1e-9) / 4;
  Box shift = layout.AllowedShift(form);
  Pose pose{0, {end - form.box.minX, shift.minY}};
  while (!Clear(layout, i, pose)) pose.at.x += step;
  return pose;
}

void PlaceOne(Layout& layout, size_t i, std::mt19937_64& rng, int samples, double& end) {
  const Kind& kind = layout.problem().kinds[layout.problem().items[i].kind];
  Pose best;
  double bestRight = INFINITY, bestY = INFINITY;
  for (int s = 0; s < samples; ++s) {
    int f = int(std::uniform_int_distribution<size_t>(0, kind.forms.size() - 1)(rng));
    const Form& form = kind.forms[f];
    Box shift = layout.AllowedShift(form);
    Pose pose{f, {UniformIn(rng, shift.minX, std::min(shift.maxX, end - form.box.minX)),
                  UniformIn(rng, shift.minY, shift.maxY)}};
    if (!Clear(layout, i, pose)) continue;
    pose = Dropped(layout, i, pose);
    double right = pose.at.x + form.box.maxX, y = pose.at.y + form.box.minY;
    if (right < bestRight || (right == bestRight && y < bestY)) best = pose, bestRight = right, bestY = y;
  }
  if (!std::isfinite(bestRight)) {
    best = Dropped(layout, i, PastTheEnd(layout, i, end));
    bestRight = best.at.x + layout.form(i, best.form).box.maxX;
  }
  layout.Place(i, best);
  end = std::max(end, bestRight);
}

}  // namespace

bool Clear(const Layout& layout, size_t i, const Pose& pose) { return layout.WeightedCost(i, pose, 1e-300) == 0; }

Pose Dropped(const Layout& layout, size_t i, Pose pose) {
  const Form& form = layout.form(i, pose.form);
  double size = std::max(form.box.width(), form.box.height());
  for (double step = 0.5 * size; step > 1e-4 * size; step /= 2) {
    for (bool moved = true; moved;) {
      moved = false;
      for (Point d : {Point{-1, 0}, Point{0, -1}}) {
        Pose candidate{pose.form, layout.Clamped(form, {pose.at.x + d.x * step, pose.at.y + d.y * step})};
        if ((candidate.at.x != pose.at.x || candidate.at.y != pose.at.y) && Clear(layout, i, candidate)) {
          pose = candidate, moved = true;
        }
      }
    }
  }
  return pose;
}

Layout Constructed(const Problem& problem, std::mt19937_64& rng, int samplesPerItem) {
  Layout layout(problem, RoomyLength(problem));
  // Items not yet placed wait far beyond the strip, apart from each other.
  double parking = 4 * layout.length(), pitch = 2 * WidestForm(problem) + 1;
  std::vector<Pose> poses = layout.poses();
  for (size_t i = 0; i < problem.movableCount; ++i) poses[i] = {0, {parking + pitch * double(i), 0}};
  layout.SetAll(poses);

  std::vector<size_t> order(problem.movableCount);
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    return problem.kinds[problem.items[a].kind].area > problem.kinds[problem.items[b].kind].area;
  });
  double end = problem.margin;
  for (size_t i : order) PlaceOne(layout, i, rng, samplesPerItem, end);
  layout.SetLength(layout.UsedLength());
  return layout;
}

}  // namespace kroja::nest
