// Plane geometry the engine runs on: boxes, rings, segment and point tests, and exact transforms.
// Rings here are counter-clockwise without a repeated closing point.
#pragma once

#include "nest/Nesting.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kroja::nest {

struct Box {
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  double width() const { return maxX - minX; }
  double height() const { return maxY - minY; }
  Point centre() const { return {(minX + maxX) / 2, (minY + maxY) / 2}; }
  bool overlaps(const Box& o) const {
    return minX < o.maxX && o.minX < maxX && minY < o.maxY && o.minY < maxY;
  }
  Box moved(double dx, double dy) const { return {minX + dx, minY + dy, maxX + dx, maxY + dy}; }
};

inline double Cross(Point o, Point a, Point b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }
inline double Dist2(Point a, Point b) { return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y); }

double SignedArea(const Ring& ring);
Box BoundsOf(const Ring& ring);
// Drops repeated points (the closing one too) and makes the winding counter-clockwise.
Ring Normalised(Ring ring);
// Turns counter-clockwise by degrees about the origin; quarter turns are exact.
Ring Rotated(const Ring& ring, double degrees);
Ring MirroredX(const Ring& ring);  // x -> -x, winding restored
Ring Translated(const Ring& ring, double dx, double dy);

// True when the open segments ab and cd cross or overlap in more than touching end points.
bool SegmentsCross(Point a, Point b, Point c, Point d);
bool PointInRing(const Ring& ring, Point p);
double DistanceToSegment(Point p, Point a, Point b);
double DistanceToBoundary(const Ring& ring, Point p);
// How far inside the ring the point lies; 0 outside.
double DepthInside(const Ring& ring, Point p);
// True when two edges that are not neighbours meet: the ring is not simple.
bool SelfIntersects(const Ring& ring);

}  // namespace kroja::nest
