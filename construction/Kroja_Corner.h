// Kroja_Corner.h: the base of the corner joins that close two cut lines (A and B) into a corner, and the
// corner point of two curves that the joins build on.
#pragma once

#include "host/db/ZcDbObjectId.h"
#include "host/ge/ZcGePoint3d.h"
#include "toolkit/UI_Kolekcja.h"

class Kroja_Corner {
 public:
  // Statuses of the joins.
  static constexpr int kInvalidCurves = 16;  // a curve id that is not valid
  static constexpr int kSameCurves = 4;      // two of the curves are one
  static constexpr int kCurvesDoNotMeet = 551;

  virtual ~Kroja_Corner() = default;
  // Changes A and B (and may draw a connecting line) so that they close the corner: 0 or a status.
  virtual int Join() = 0;
  // Asks the user for the curves; 1 when the shape has nothing to pick.
  virtual int Pick() { return 1; }
  // 16 unless the outline, A and B are valid ids; 4 when two of them are the same; else 0.
  virtual int Validate() const;

 protected:
  // A line from p to q in model space, in the group of A's piece and size, on A's layer, kept in `made`.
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
