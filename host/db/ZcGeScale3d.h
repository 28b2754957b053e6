// ZcGeScale3d.h: scale factors along x, y and z (of block references).
#pragma once

struct ZcGeScale3d {
  double sx = 1.0, sy = 1.0, sz = 1.0;
  ZcGeScale3d() = default;
  explicit ZcGeScale3d(double s) : sx(s), sy(s), sz(s) {}
  ZcGeScale3d(double x, double y, double z) : sx(x), sy(y), sz(z) {}
  bool operator==(const ZcGeScale3d&) const = default;
};
