// Whether two placed forms overlap, and by how much in the pole measure the search minimises.
// The exact test looks only at edges inside both boxes; the measure is positive exactly when the test says so.
#pragma once

#include "nest/Problem.h"

namespace kroja::nest {

// True when the interiors of the two outlines, moved by ta and tb, meet (touching is no collision). With a
// tolerance, only crossings and vertices deeper than it count: outlines pressed together within rounding of each
// other are apart, and so are outlines that lie exactly on each other (the poles catch those in OverlapMeasure).
bool FormsCollide(const Form& a, Point ta, const Form& b, Point tb, double tolerance = 0);

// 0 when the forms do not collide; otherwise the depth of the deepest vertex of one inside the other plus how deep
// their poles press into each other, weighted by size, with a decaying floor so that every collision counts.
// Once the pole part alone exceeds `cutoff` the rest is not computed: the value is then only known to be larger.
double OverlapMeasure(const Form& a, Point ta, const Form& b, Point tb, double epsilon, double tolerance = 0,
                      double cutoff = INFINITY);

// The least measure of a collision, however slight it is: where the overlaps of a layout all measure about this,
// the measure is flat and shows a move no way out.
inline double OverlapFloor(double epsilon) { return 1e-3 * epsilon * epsilon; }

// A lower bound of OverlapMeasure from the forms' few largest poles: what those of them that meet press (a meeting
// proves a collision). No more than the measure, apart from rounding far below 1e-9 of it; 0 when none meet.
double LargestPolesBound(const Form& a, Point ta, const Form& b, Point tb, double epsilon);

}  // namespace kroja::nest
