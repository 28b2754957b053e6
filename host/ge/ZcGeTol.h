// ZcGeTol.h: the tolerances of geometric comparisons and the global tolerance in ZcGeContext.
// Points are equal within equalPoint of each other; vectors within equalVector (also for parallel/zero
// tests).
#pragma once

class ZcGeTol {
 public:
  ZcGeTol() = default;
  ZcGeTol(double pointTol, double vectorTol) : point_(pointTol), vector_(vectorTol) {}

  double equalPoint() const { return point_; }
  double equalVector() const { return vector_; }
  void setEqualPoint(double tol) { point_ = tol; }
  void setEqualVector(double tol) { vector_ = tol; }

 private:
  double point_ = 1e-10;
  double vector_ = 1e-10;
};

struct ZcGeContext {
  // The tolerance every comparison uses when the caller names none.
  static ZcGeTol gTol;
};
