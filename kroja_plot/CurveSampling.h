// CurveSampling.h: curves of the drawing as fine polylines — each curve flattened so that no chord strays
// further than a tolerance from it — chained end to end into closed outlines and open lines.
#pragma once

#include <vector>

#include "exchange/GarmentStyle.h"
#include "host/db/ZcDbObjectId.h"

class ZcDbCurve;

struct SampledChain {
  std::vector<GarmentPoint> points;  // closed chains do not repeat their first point
  bool closed = false;
  int firstMember = 0;  // the smallest index among the curves it was made of, for matching sizes
};

// The curve's points along it, its ends included; false for an entity that is not a curve.
bool SampleCurve(const ZcDbObjectId& curve, double tolerance, std::vector<GarmentPoint>& points);
bool SampleCurve(const ZcDbCurve& curve, double tolerance, std::vector<GarmentPoint>& points);

// The curves (with their indices among the group's members) chained where their ends meet within `join`;
// closed chains turned anticlockwise.
std::vector<SampledChain> ChainCurves(const std::vector<std::pair<int, std::vector<GarmentPoint>>>& curves, double join);

double SignedArea(const std::vector<GarmentPoint>& loop);
