// Lengthening a layout that a separation left with a few items colliding: the strip opened between those items,
// so that the room a shortening took away comes back where the layout lacks it.
#include "nest/Opening.h"

namespace kroja::nest {
bool OpenedAtCollisions(Layout& layout, double length) {
  const size_t movable = layout.problem().movableCount;
  std::vector<double> centres;
  for (size_t i = 0; i < movable; ++i)
    if (layout.collides(i)) centres.push_back(layout.box(i).centre().x);
  if (centres.size() < 2 || centres.size() > 4 || !(length > layout.length())) return false;
  std::sort(centres.begin(), centres.end());
  std::vector<double> cuts;
  for (size_t k = 1; k < centres.size(); ++k) cuts.push_back((centres[k - 1] + centres[k]) / 2);
  double share = (length - layout.length()) / double(cuts.size());
  std::vector<Pose> poses = layout.poses();
  for (size_t i = 0; i < movable; ++i) {
    auto passed = std::upper_bound(cuts.begin(), cuts.end(), layout.box(i).centre().x) - cuts.begin();
    poses[i].at.x += share * double(passed);
  }
  layout.SetLength(length);
  layout.SetAll(poses);
  return true;
}

}  // namespace kroja::nest
