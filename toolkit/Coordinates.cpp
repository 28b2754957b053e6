// Coordinates.cpp: conversions through zcedTrans with the system codes 0 (world) and 1 (user).
#include "toolkit/Coordinates.h"

#include "host/ed/ZcEdTrans.h"

namespace {

// ToUcs and ToWcs differ only in the order of the two codes they pass here. When zcedTrans
// refuses, the input point comes back unchanged, so a caller cannot tell a failure from two
// coinciding systems.
ZcGePoint3d Translate(const ZcGePoint3d& p, short from, short to) {
  resbuf a{}, b{};
  a.restype = b.restype = RTSHORT;
  a.resval.rint = from;
  b.resval.rint = to;
  const ads_point in = {p.x, p.y, p.z};
  ads_point out = {p.x, p.y, p.z};
  // With displacement 0 the triple is moved as a point, so the user origin counts: with that
  // origin at world (10,0,0) and parallel axes, world (12,5,0) becomes (2,5,0).
  if (zcedTrans(in, &a, &b, /*displacement=*/0, out) != RTNORM) return p;
  return ZcGePoint3d(out[0], out[1], out[2]);
}

}  // namespace

ZcGePoint3d ToUcs(const ZcGePoint3d& world) { return Translate(world, 0, 1); }
ZcGePoint3d ToWcs(const ZcGePoint3d& user) { return Translate(user, 1, 0); }
ZcGePoint3d AddVector(const ZcGePoint3d& p, const ZcGeVector3d& v) { return p + v; }
ZcGePoint3d SubtractVector(const ZcGePoint3d& p, const ZcGeVector3d& v) { return p - v; }
