// Kroja_Corner.h: the base of the corner joins that close two cut lines (A and B) into a corner, and the
// corner point of two curves that the joins build on.
#pragma once

#include "host/db/ZcDbObjectId.h"
#include "host/ge/ZcGePoint3d.h"
#include "toolkit/UI_Kolekcja.h"

// The grade points of a corner: where A and B meet, the other ends of A and of B, and the other end of the
// outline (0 for a shape without one).
struct CornerGradePoints {
  int corner = 0;
  int firstEnd = 0;
  int secondEnd = 0;
  int outlineEnd = 0;
};

class Kroja_Corner {
 public:
  // Statuses of the joins.
  static constexpr int kInvalidCurves = 16;  // a curve id that is not valid
  static constexpr int kSameCurves = 4;      // two of the curves are one
  static constexpr int kCurvesDoNotMeet = 551;
  static constexpr int kNoCorner = 374;       // no piece, or A and B share no grade point

  virtual ~Kroja_Corner() = default;
  // Changes A and B (and may draw a connecting line) so that they close the corner: 0 or a status.
  virtual int Join() = 0;
  // Asks the user for the curves; 1 when the shape has nothing to pick.
  virtual int Pick() { return 1; }
  // 16 unless the outline, A and B are valid ids; 4 when two of them are the same; else 0.
  virtual int Validate() const;
  // Puts the curves in the order the shape's join expects (by their grade points); most shapes take any.
  virtual void Normalise() {}
  // Each curve's ends are the grade points of A's piece group nearest to them: 374 when A is in no piece
  // or A and B share no end.
  int CornerNumbers(CornerGradePoints& numbers) const;

 protected:
  // A line from A's end at p to B's end at q (their ends as made, which an arc or spline run on to a point
  // beside it may miss by a little), in the group of A's piece and size, on A's layer, kept in `made`.
  int Connect(const ZcGePoint3d& p, const ZcGePoint3d& q);

 public:
  ZcDbObjectId outline;
  ZcDbObjectId first;   // A
  ZcDbObjectId second;  // B
  UI_Kolekcja made;     // the entities the join drew
};

// Where the curves meet: an end they share, else their crossing with both extended (of several points the
// one nearest to both curves, the smallest sum of distances, the first of equals). 551 when they do not meet.
int CornerPoint(const ZcDbObjectId& x, const ZcDbObjectId& y, ZcGePoint3d& point);
