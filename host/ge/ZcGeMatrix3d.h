// ZcGeMatrix3d.h: a 4x4 affine transformation of space (row-major, points as columns: p' = M p).
// Factories for translation, rotation, mirroring and scaling; composition, inverse and shape tests.
#pragma once

#include "host/ge/ZcGePoint3d.h"
#include "host/ge/ZcGeVector3d.h"

class ZcGeMatrix3d {
 public:
  static const ZcGeMatrix3d kIdentity;

  ZcGeMatrix3d();  // identity

  static ZcGeMatrix3d translation(const ZcGeVector3d& v);
  // Rotation by angle (radians, right hand about axis) around the line through center along axis.
  static ZcGeMatrix3d rotation(double angle, const ZcGeVector3d& axis,
                               const ZcGePoint3d& center = ZcGePoint3d::kOrigin);
  // Uniform scaling by factor about center.
  static ZcGeMatrix3d scaling(double factor, const ZcGePoint3d& center = ZcGePoint3d::kOrigin);
  // Reflection in the plane through origin with the given normal.
  static ZcGeMatrix3d mirroring(const ZcGePoint3d& origin, const ZcGeVector3d& planeNormal);
  // Reflection in the line through a and b as a drawing's mirror does it: in the plane that holds the line
  // and the Z direction (for a line in the XY plane this flips the drawing across the line, z unchanged).
  static ZcGeMatrix3d mirroringInLine(const ZcGePoint3d& a, const ZcGePoint3d& b);
  // Reflection through a point (a half turn in the plane and z reversed).
  static ZcGeMatrix3d mirroring(const ZcGePoint3d& center);

  double operator()(int row, int column) const { return entry[row][column]; }
  double& operator()(int row, int column) { return entry[row][column]; }

  // this = left * this (left applied after this)
  ZcGeMatrix3d& preMultBy(const ZcGeMatrix3d& left);
  // this = this * right (right applied before this)
  ZcGeMatrix3d& postMultBy(const ZcGeMatrix3d& right);
  ZcGeMatrix3d operator*(const ZcGeMatrix3d& right) const;
  ZcGeMatrix3d& setToIdentity();

  double det() const;  // determinant of the linear 3x3 part
  bool isSingular(const ZcGeTol& tol = ZcGeContext::gTol) const;
  ZcGeMatrix3d inverse() const;  // asserts that the matrix is not singular
  ZcGeMatrix3d& invert();
  // Orthogonal with the same scale on every axis (mirroring allowed): circles stay circles.
  bool isUniScaledOrtho(const ZcGeTol& tol = ZcGeContext::gTol) const;
  // The scale factor of a uniformly scaled orthogonal matrix (length of the first column).
  double scale() const;
  bool isEqualTo(const ZcGeMatrix3d& m, const ZcGeTol& tol = ZcGeContext::gTol) const;

  ZcGePoint3d apply(const ZcGePoint3d& p) const;
  ZcGeVector3d apply(const ZcGeVector3d& v) const;  // the linear part only

  double entry[4][4];
};
