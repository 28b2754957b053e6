// A layout under search: each item's form and position in a strip of given length, with the overlap of every
// pair kept up to date and the guided weights that make persistent overlaps costlier.
#pragma once

#include "nest/Collision.h"
#include "nest/ItemGrid.h"

namespace kroja::nest {

struct Pose {
  int form = 0;
  Point at;
  bool operator==(const Pose&) const = default;
};

class Layout {
 public:
  Layout(const Problem& problem, double length);

  const Problem& problem() const { return *problem_; }
  size_t size() const { return poses_.size(); }
  const Pose& pose(size_t i) const { return poses_[i]; }
  const std::vector<Pose>& poses() const { return poses_; }
  const Form& form(size_t i, int f) const { return problem_->kinds[problem_->items[i].kind].forms[f]; }
  const Form& formOf(size_t i) const { return form(i, poses_[i].form); }
  const Box& box(size_t i) const { return boxes_[i]; }
  double length() const { return length_; }

  // The positions that keep the form inside the strip, as a box of translations.
  Box AllowedShift(const Form& form) const;
  Point Clamped(const Form& form, Point at) const;

  void Place(size_t i, Pose pose);        // updates the overlaps of i with every other item
  void SetAll(const std::vector<Pose>& poses);  // recomputes every overlap
  void SetLength(double length);          // items past the new end are pushed back inside

  // Overlap of item i if it had the given pose, with weights; stops early once past `cutoff`.
  double WeightedCost(size_t i, const Pose& pose, double cutoff) const;
  double overlap(size_t i) const { return itemOverlap_[i]; }
  bool collides(size_t i) const { return collisions_[i] > 0; }
  double totalOverlap() const;
  bool feasible() const { return collidingPairs_ == 0; }

  void ResetWeights();
  // Collided pairs gain weight by a factor from `least` (the slightest overlap) to `most` (the worst one); the others
  // fall back towards 1.
  void RaiseWeights(double least, double most);

  // The end of the used strip: the furthest extent of any movable item's search outline.
  double UsedLength() const;

 private:
  double& pair(std::vector<double>& m, size_t i, size_t j) { return m[i * poses_.size() + j]; }
  double pair(const std::vector<double>& m, size_t i, size_t j) const { return m[i * poses_.size() + j]; }
  double Measure(size_t i, const Pose& pose, size_t j) const;
  // The items whose boxes the candidate's box overlaps, in increasing order, and with a finite cutoff a lower bound
  // of WeightedCost from the largest poles of each pair alone (summed only until it passes the cutoff, which then
  // leaves the list short).
  double Partners(size_t i, const Form& f, Point at, const Box& box, double cutoff,
                  std::vector<size_t>& partners) const;

  const Problem* problem_;
  double length_;
  std::vector<Pose> poses_;
  std::vector<Box> boxes_;
  ItemGrid grid_;  // of boxes_
  std::vector<double> overlap_, weight_;
  std::vector<double> itemOverlap_;
  std::vector<int> collisions_;  // colliding partners of each item
  size_t collidingPairs_ = 0;
};

}  // namespace kroja::nest
