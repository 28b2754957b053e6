// How search threads share their best layouts at fixed points of their own progress rather than by the clock.
// A round sees the others' best as of a round fixed by its number: the searches do not depend on thread scheduling.
#include "nest/Exchange.h"

#include <algorithm>

namespace kroja::nest {

bool Exchange::Share(int t, int round, double& length, std::vector<Pose>& poses) {
  std::unique_lock lock(mutex_);
  std::vector<Offer>& mine = offers_[size_t(t)];
  // Identical layouts follow each other for many rounds: they share one copy.
  if (!mine.empty() && mine.back().length == length && *mine.back().poses == poses) mine.push_back(mine.back());
  else mine.push_back({length, std::make_shared<const std::vector<Pose>>(poses)});
  changed_.notify_all();

  // Early rounds are short and alike: a short lag shares their progress soon; later ones vary more in length,
  // and a longer lag keeps a quick thread from waiting on a slow one.
  int seen = round - std::min(lag_, 2 + round / 4);
  if (seen < 1) return false;
  Offer best;  // a copy: the lists may grow while this thread waits
  for (size_t u = 0; u < offers_.size(); ++u) {
    if (int(u) == t) continue;
    changed_.wait(lock, [&] { return left_[u] || int(offers_[u].size()) >= seen; });
    if (offers_[u].empty()) continue;
    const Offer& offer = offers_[u][std::min(size_t(seen), offers_[u].size()) - 1];
    if (!best.poses || offer.length < best.length) best = offer;
  }
  if (!best.poses || !(best.length < length)) return false;
  length = best.length;
  poses = *best.poses;
  return true;
}

void Exchange::Leave(int t) {
  std::lock_guard lock(mutex_);
  left_[size_t(t)] = true;
  changed_.notify_all();
}

}  // namespace kroja::nest
