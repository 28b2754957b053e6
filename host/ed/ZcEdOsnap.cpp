// ZcEdOsnap.cpp: candidates from the spatial index around the point, each asked for the snap points of
// the modes; the one closest to the given point wins.
#include "host/ed/ZcEdOsnap.h"

#include <cmath>
#include <cwctype>
#include <string>
#include <vector>

#include "host/db/ZcDbArc.h"
#include "host/db/ZcDbCircle.h"
#include "host/db/ZcDbCurve.h"
#include "host/db/ZcDbDatabase.h"
#include "host/ed/ZcEdEntityIndex.h"
#include "host/ed/ZcEdVars.h"
#include "host/ed/ZcGsView.h"

namespace {

// Turns a comma-separated mode list into snap points and answers the one nearest to the given
// point. The whole list is parsed before any search, so one unknown word fails the call. Curves
// come from the spatial index for a square around the point, are narrowed by true distance, and
// then offer points for each mode. Modes have no priority among themselves, and result is written
// only when a point is found.
enum Mode { kNearest, kEnd, kMid, kCenter, kUnknown };

Mode modeOf(std::wstring word) {
  while (!word.empty() && (word[0] == L'_' || word[0] == L' ')) word.erase(0, 1);
  for (auto& c : word) c = static_cast<wchar_t>(std::towupper(c));
  // Three letters decide, so "_end", "END" and "endpoint" all mean kEnd.
  if (word.starts_with(L"NEA")) return kNearest;
  if (word.starts_with(L"END")) return kEnd;
  if (word.starts_with(L"MID")) return kMid;
  if (word.starts_with(L"CEN")) return kCenter;
  return kUnknown;
}

// Snap points of one curve for one mode.
void snapPoints(const ZcDbCurve* curve, Mode mode, const ZcGePoint3d& near, std::vector<ZcGePoint3d>& out) {
  ZcGePoint3d p;
  switch (mode) {
    case kNearest:
      if (curve->getClosestPointTo(near, p) == Zcad::eOk) out.push_back(p);
      break;
    case kEnd:
      if (curve->getStartPoint(p) == Zcad::eOk) out.push_back(p);
      if (curve->getEndPoint(p) == Zcad::eOk) out.push_back(p);
      break;
    case kMid: {
      double p0, p1, d0, d1;
      if (curve->getStartParam(p0) != Zcad::eOk || curve->getEndParam(p1) != Zcad::eOk) break;
      if (curve->getDistAtParam(p0, d0) != Zcad::eOk || curve->getDistAtParam(p1, d1) != Zcad::eOk) break;
      // The middle is taken by length, not by parameter, as equal parameter steps need not be
      // equal lengths: distances 0 and 10 give the point at 5.
      if (curve->getPointAtDist((d0 + d1) / 2, p) == Zcad::eOk) out.push_back(p);
      break;
    }
    case kCenter:
      // A failed cast is null, so curves other than circles and arcs add no centre.
      if (auto* c = ZcDbCircle::cast(curve)) out.push_back(c->center());
      if (auto* a = ZcDbArc::cast(curve)) out.push_back(a->center());
      break;
    default: break;
  }
}

}  // namespace

int zcedOsnap(const ads_point point, const wchar_t* mode, ads_point result) {
  if (!point || !mode || !result) return RTERROR;
  std::vector<Mode> modes;
  std::wstring all(mode);
  // Running up to and including the size makes an empty list or a trailing comma yield an empty
  // word, which is unknown and gives RTERROR.
  for (size_t start = 0; start <= all.size();) {
    size_t comma = all.find(L',', start);
    if (comma == std::wstring::npos) comma = all.size();
    Mode m = modeOf(all.substr(start, comma - start));
    if (m == kUnknown) return RTERROR;
    modes.push_back(m);
    start = comma + 1;
  }
  ZcDbDatabase* db = zcdbHostApplicationServices()->workingDatabase();
  // Half the side of the search square, in drawing units: APERTURE 10 in a view 400 high gives 10
  // * 400 / 800 = 5. The lower bound keeps it above zero.
  double h = std::max(1e-9, zcedVarShort(L"APERTURE") * zcedCurrentView().height() / 800.0);
  ZcEdBox square{point[0] - h, point[1] - h, point[0] + h, point[1] + h};
  ZcGePoint3d near(point[0], point[1], point[2]);
  double best = INFINITY;
  for (const auto& id : ZcEdEntityIndex::of(db).candidates(square)) {
    auto* curve = ZcDbCurve::cast(ZcDbDatabase::objectOf(id));
    // The aperture applies to the curve, not to its snap point, so an end far along a nearby line
    // can still be the answer.
    if (!curve || zcedEntityDistance(curve, point[0], point[1]) > h) continue;
    std::vector<ZcGePoint3d> pts;
    for (Mode m : modes) snapPoints(curve, m, near, pts);
    for (const auto& p : pts) {
      double d = std::hypot(p.x - point[0], p.y - point[1]);
      if (d < best) {
        best = d;
        result[0] = p.x, result[1] = p.y, result[2] = p.z;
      }
    }
  }
  // best stays infinite when no curve offered a point.
  return std::isfinite(best) ? RTNORM : RTERROR;
}
