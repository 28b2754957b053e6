// ZcGeMatrix3d.cpp: building, composing and inverting affine transformations.
// The linear part is the upper-left 3x3 block, the translation the last column.
#include "host/ge/ZcGeMatrix3d.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// Builds and combines 4x4 matrices that act on column vectors, so in a * b the right factor is
// applied first. Rotation, scaling and mirroring fill the linear block of an identity, then
// aboutCenter derives the translation that keeps the given center in place. Points and vectors
// have separate apply overloads, and only the one for points adds the translation. The bottom row
// is taken to be 0 0 0 1: det, inverse and apply do not read it. A zero axis, a zero plane normal
// or a singular inverse prints a message and aborts the process.
void checkInvariant(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "ZcGeMatrix3d: %s\n", what);
    std::abort();
  }
}

}  // namespace

const ZcGeMatrix3d ZcGeMatrix3d::kIdentity;

ZcGeMatrix3d::ZcGeMatrix3d() { setToIdentity(); }

ZcGeMatrix3d& ZcGeMatrix3d::setToIdentity() {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) entry[r][c] = r == c ? 1.0 : 0.0;
  return *this;
}

ZcGeMatrix3d ZcGeMatrix3d::translation(const ZcGeVector3d& v) {
  ZcGeMatrix3d m;
  m.entry[0][3] = v.x;
  m.entry[1][3] = v.y;
  m.entry[2][3] = v.z;
  return m;
}

// Linear part L about center c: p' = L (p - c) + c.
static ZcGeMatrix3d aboutCenter(ZcGeMatrix3d m, const ZcGePoint3d& c) {
  // The vector overload leaves out any translation in m, which is then overwritten. Scaling by 2
  // about x = 3 gives lc.x = 6 and a translation of -3, so 3 maps to 2 * 3 - 3 = 3.
  const ZcGeVector3d lc = m.apply(c.asVector());
  m.entry[0][3] = c.x - lc.x;
  m.entry[1][3] = c.y - lc.y;
  m.entry[2][3] = c.z - lc.z;
  return m;
}

ZcGeMatrix3d ZcGeMatrix3d::rotation(double angle, const ZcGeVector3d& axis, const ZcGePoint3d& center) {
  const ZcGeVector3d u = axis.normal();
  checkInvariant(!u.isZeroLength(), "rotation about a zero axis");
  const double c = std::cos(angle), s = std::sin(angle), t = 1.0 - c;
  ZcGeMatrix3d m;
  // Axis-angle formula, valid for a unit axis only. Positive angles follow the right-hand rule: 90
  // degrees about +Z gives entry[1][0] = 1, taking X to Y.
  m.entry[0][0] = t * u.x * u.x + c;
  m.entry[0][1] = t * u.x * u.y - s * u.z;
  m.entry[0][2] = t * u.x * u.z + s * u.y;
  m.entry[1][0] = t * u.x * u.y + s * u.z;
  m.entry[1][1] = t * u.y * u.y + c;
  m.entry[1][2] = t * u.y * u.z - s * u.x;
  m.entry[2][0] = t * u.x * u.z - s * u.y;
  m.entry[2][1] = t * u.y * u.z + s * u.x;
  m.entry[2][2] = t * u.z * u.z + c;
  return aboutCenter(m, center);
}

ZcGeMatrix3d ZcGeMatrix3d::scaling(double factor, const ZcGePoint3d& center) {
  ZcGeMatrix3d m;
  for (int i = 0; i < 3; ++i) m.entry[i][i] = factor;
  return aboutCenter(m, center);
}

ZcGeMatrix3d ZcGeMatrix3d::mirroring(const ZcGePoint3d& origin, const ZcGeVector3d& planeNormal) {
  const ZcGeVector3d n = planeNormal.normal();
  checkInvariant(!n.isZeroLength(), "mirroring in a plane without normal");
  const double nv[3] = {n.x, n.y, n.z};
  ZcGeMatrix3d m;
  // I - 2 n nT flips the part along n and keeps the rest. As n enters twice, its sign does not
  // matter.
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) m.entry[r][c] = (r == c ? 1.0 : 0.0) - 2.0 * nv[r] * nv[c];
  return aboutCenter(m, origin);
}

ZcGeMatrix3d ZcGeMatrix3d::mirroringInLine(const ZcGePoint3d& a, const ZcGePoint3d& b) {
  const ZcGeVector3d d = b - a;
  // The mirror plane holds the line and the Z direction, so z values stay unchanged. A line along
  // X gives n = (0, -1, 0), which flips y.
  ZcGeVector3d n = d.crossProduct(ZcGeVector3d::kZAxis);
  if (n.isZeroLength()) n = d.perpVector();  // a line along Z: any plane holding it
  return mirroring(a, n);
}

// Flips all three axes, so the determinant is -1 and handedness is reversed.
ZcGeMatrix3d ZcGeMatrix3d::mirroring(const ZcGePoint3d& center) { return scaling(-1.0, center); }

ZcGeMatrix3d ZcGeMatrix3d::operator*(const ZcGeMatrix3d& right) const {
  // The product is built in its own matrix, so preMultBy and postMultBy can assign it over one of
  // the factors.
  ZcGeMatrix3d m;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      double s = 0.0;
      for (int k = 0; k < 4; ++k) s += entry[r][k] * right.entry[k][c];
      m.entry[r][c] = s;
    }
  return m;
}

// The left matrix takes effect after the present transformation; with postMultBy the new one takes
// effect before it.
ZcGeMatrix3d& ZcGeMatrix3d::preMultBy(const ZcGeMatrix3d& left) {
  *this = left * *this;
  return *this;
}

ZcGeMatrix3d& ZcGeMatrix3d::postMultBy(const ZcGeMatrix3d& right) {
  *this = *this * right;
  return *this;
}

double ZcGeMatrix3d::det() const {
  const auto& e = entry;
  return e[0][0] * (e[1][1] * e[2][2] - e[1][2] * e[2][1]) -
         e[0][1] * (e[1][0] * e[2][2] - e[1][2] * e[2][0]) +
         e[0][2] * (e[1][0] * e[2][1] - e[1][1] * e[2][0]);
}

// The limit is absolute, while the determinant goes with the cube of a uniform scale: a factor of
// 1e-4 already gives 1e-12.
bool ZcGeMatrix3d::isSingular(const ZcGeTol& tol) const { return std::fabs(det()) <= tol.equalVector(); }

ZcGeMatrix3d ZcGeMatrix3d::inverse() const {
  const double d = det();
  checkInvariant(std::fabs(d) > 1e-300, "inverse of a singular matrix");
  const auto& e = entry;
  ZcGeMatrix3d m;
  // Adjugate of the linear part over the determinant.
  m.entry[0][0] = (e[1][1] * e[2][2] - e[1][2] * e[2][1]) / d;
  m.entry[0][1] = (e[0][2] * e[2][1] - e[0][1] * e[2][2]) / d;
  m.entry[0][2] = (e[0][1] * e[1][2] - e[0][2] * e[1][1]) / d;
  m.entry[1][0] = (e[1][2] * e[2][0] - e[1][0] * e[2][2]) / d;
  m.entry[1][1] = (e[0][0] * e[2][2] - e[0][2] * e[2][0]) / d;
  m.entry[1][2] = (e[0][2] * e[1][0] - e[0][0] * e[1][2]) / d;
  m.entry[2][0] = (e[1][0] * e[2][1] - e[1][1] * e[2][0]) / d;
  m.entry[2][1] = (e[0][1] * e[2][0] - e[0][0] * e[2][1]) / d;
  m.entry[2][2] = (e[0][0] * e[1][1] - e[0][1] * e[1][0]) / d;
  // Undoing p' = L p + t gives p = inv(L) p' - inv(L) t, so the linear entries must be complete
  // before this. For scale 2 and t.x = 6, the new translation is -3.
  const ZcGeVector3d t = m.apply(ZcGeVector3d(e[0][3], e[1][3], e[2][3]));
  m.entry[0][3] = -t.x;
  m.entry[1][3] = -t.y;
  m.entry[2][3] = -t.z;
  return m;
}

ZcGeMatrix3d& ZcGeMatrix3d::invert() {
  *this = inverse();
  return *this;
}

// The length of the first column, so it speaks for the whole matrix only when isUniScaledOrtho
// holds. A mirror's sign is lost.
double ZcGeMatrix3d::scale() const { return ZcGeVector3d(entry[0][0], entry[1][0], entry[2][0]).length(); }

bool ZcGeMatrix3d::isUniScaledOrtho(const ZcGeTol& tol) const {
  const ZcGeVector3d c0(entry[0][0], entry[1][0], entry[2][0]);
  const ZcGeVector3d c1(entry[0][1], entry[1][1], entry[2][1]);
  const ZcGeVector3d c2(entry[0][2], entry[1][2], entry[2][2]);
  const double s = c0.length();
  if (s <= tol.equalVector()) return false;
  // Dot products of columns grow with the square of the scale, hence rel * s for them below.
  // Mirrors pass too, since the determinant's sign is not tested.
  const double rel = 1e-9 * s * s + tol.equalVector();
  return std::fabs(c1.length() - s) <= rel && std::fabs(c2.length() - s) <= rel &&
         std::fabs(c0.dotProduct(c1)) <= rel * s && std::fabs(c0.dotProduct(c2)) <= rel * s &&
         std::fabs(c1.dotProduct(c2)) <= rel * s;
}

bool ZcGeMatrix3d::isEqualTo(const ZcGeMatrix3d& m, const ZcGeTol& tol) const {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      if (std::fabs(entry[r][c] - m.entry[r][c]) > tol.equalVector()) return false;
  return true;
}

ZcGePoint3d ZcGeMatrix3d::apply(const ZcGePoint3d& p) const {
  const auto& e = entry;
  return {e[0][0] * p.x + e[0][1] * p.y + e[0][2] * p.z + e[0][3],
          e[1][0] * p.x + e[1][1] * p.y + e[1][2] * p.z + e[1][3],
          e[2][0] * p.x + e[2][1] * p.y + e[2][2] * p.z + e[2][3]};
}

// For directions and offsets, which must not shift with the origin. A plane normal may stop being
// perpendicular under uneven scaling: doubling x turns (1, 1) and (1, -1) into (2, 1) and (2, -1),
// whose dot product is 3.
ZcGeVector3d ZcGeMatrix3d::apply(const ZcGeVector3d& v) const {
  const auto& e = entry;
  return {e[0][0] * v.x + e[0][1] * v.y + e[0][2] * v.z, e[1][0] * v.x + e[1][1] * v.y + e[1][2] * v.z,
          e[2][0] * v.x + e[2][1] * v.y + e[2][2] * v.z};
}
