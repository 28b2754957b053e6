// Disruptions that move several items of a stuck layout together: a band of the strip recreated or turned half
// round, one large item traded for a few smaller ones; and a tally that favours the ones that lead to separations.
#include "nest/Rearrangement.h"

#include <cmath>

namespace kroja::nest {
namespace {


// The form of item i turned half round from form f, or -1 when its turns do not include it.
int HalfTurned(const Layout& layout, size_t i, int f) {
  const std::vector<Form>& forms = layout.problem().kinds[layout.problem().items[i].kind].forms;
  double wanted = std::fmod(forms[size_t(f)].rotation + 180, 360);
  for (size_t g = 0; g < forms.size(); ++g) {
    double rotation = std::fmod(forms[g].rotation + 360, 360);
    if (std::abs(rotation - wanted) < 1e-9 || std::abs(std::abs(rotation - wanted) - 360) < 1e-9) return int(g);
  }
  return -1;
}

}  // namespace

Band PickedBand(const Layout& layout, std::mt19937_64& rng) {
  size_t n = layout.problem().movableCount;
  std::vector<size_t> colliding;
  for (size_t i = 0; i < n; ++i)
    if (layout.collides(i)) colliding.push_back(i);
  if (colliding.empty())
    for (size_t i = 0; i < n; ++i) colliding.push_back(i);
  size_t about = colliding[std::uniform_int_distribution<size_t>(0, colliding.size() - 1)(rng)];
  double half = layout.length() * UniformIn(rng, 1.0 / 12, 1.0 / 6);
  half = std::max(half, layout.box(about).width() / 2);
  double centre = layout.box(about).centre().x;
  Band band{centre - half, centre + half, {}};
  for (size_t i = 0; i < n; ++i) {
    double x = layout.box(i).centre().x;
    if (x >= band.from && x <= band.to) band.items.push_back(i);
  }
  return band;
}

void RecreateBand(Layout& layout, const Band& band, std::mt19937_64& rng, int samples, RecreateOrder order) {
  RecreateRegion region{false, {band.from, 0, band.to, layout.problem().width}};
  Recreate(layout, band.items, rng, samples, region, order);
}

void TurnBand(Layout& layout, const Band& band) {
  double cx = (band.from + band.to) / 2, cy = layout.problem().width / 2;
  for (size_t i : band.items) {
    Pose pose = layout.pose(i);
    int turned = HalfTurned(layout, i, pose.form);
    if (turned < 0) continue;
    const Form& form = layout.form(i, turned);
    const Box& box = layout.box(i);
    Point at{2 * cx - box.centre().x - form.centre.x, 2 * cy - box.centre().y - form.centre.y};
    layout.Place(i, {turned, layout.Clamped(form, at)});
  }
}

void TradeForSmaller(Layout& layout, std::mt19937_64& rng, int samples) {
  size_t n = layout.problem().movableCount;
  if (n < 3) return;
  std::vector<size_t> bySize(n);
  for (size_t i = 0; i < n; ++i) bySize[i] = i;
  const Problem& problem = layout.problem();
  std::sort(bySize.begin(), bySize.end(), [&](size_t a, size_t b) { return problem.itemArea(a) > problem.itemArea(b); });
  // A large item: one of the largest third.
  size_t large = bySize[std::uniform_int_distribution<size_t>(0, std::max<size_t>(n / 3, 1) - 1)(rng)];
  double area = problem.itemArea(large);
  Box place = layout.box(large);
  // The smaller items nearest a random spot away from the large one, until their areas come close to its own.
  Point spot{};
  for (int tries = 0; tries < 10; ++tries) {
    spot = {UniformIn(rng, 0, layout.length()), UniformIn(rng, 0, layout.problem().width)};
    if (std::abs(spot.x - place.centre().x) > place.width()) break;
  }
  std::vector<size_t> near;
  for (size_t i = 0; i < n; ++i)
    if (i != large && problem.itemArea(i) < area) near.push_back(i);
  auto distance = [&](size_t i) { return Dist2(spot, layout.box(i).centre()); };
  std::sort(near.begin(), near.end(), [&](size_t a, size_t b) { return distance(a) < distance(b); });
  std::vector<size_t> smaller;
  double gathered = 0;
  for (size_t i : near) {
    if (gathered >= 0.8 * area || smaller.size() == 3) break;
    if (layout.box(i).overlaps(place)) continue;  // already where the large one is
    smaller.push_back(i), gathered += problem.itemArea(i);
  }
  if (smaller.size() < 2) return;
  Box theirs = layout.box(smaller[0]);
  for (size_t i : smaller) {
    const Box& b = layout.box(i);
    theirs = {std::min(theirs.minX, b.minX), std::min(theirs.minY, b.minY), std::max(theirs.maxX, b.maxX),
              std::max(theirs.maxY, b.maxY)};
  }
  // All out; the large item first, into their place, then they into its place, largest first.
  std::vector<size_t> moved = smaller;
  moved.push_back(large);
  layout.ResetWeights();
  TakeOut(layout, moved);
  Separator separator(rng, {});
  PutBack(layout, large, rng, separator, samples, {false, theirs});
  for (size_t i : smaller) PutBack(layout, i, rng, separator, samples, {false, place});
}

size_t DisruptionTally::Pick(std::mt19937_64& rng, size_t among) const {
  std::vector<double> rates(std::min(among, tried_.size()));
  for (size_t k = 0; k < rates.size(); ++k) rates[k] = (double(cleared_[k]) + 1) / (double(tried_[k]) + 2);
  std::discrete_distribution<size_t> pick(rates.begin(), rates.end());
  return pick(rng);
}

}  // namespace kroja::nest
