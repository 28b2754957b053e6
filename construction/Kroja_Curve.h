// Kroja_Curve.h: the curve of one size that runs between two grade points — a cut line (seam allowance)
// or an outline edge — found near that size's copies of the two grade points.
#pragma once

#include "grading/Kroja_Size.h"
#include "host/db/ZcDbObjectId.h"

class Kroja_Curve {
 public:
  // Statuses of the search.
  static constexpr int kNumberOutOfRange = 55;
  static constexpr int kNoCurveNear = 130;

  virtual ~Kroja_Curve() = default;
  // The first curve near both grade points g1 and g2 of the size: 0 with `id`; 55 for a number outside
  // 1 .. next free number - 1; 130 when none is near one of them; NoCommonCurve when none is near both.
  int Find(int g1, int g2, const Kroja_Size& size);
  // Every curve near both grade points of the size, in the order found near g1.
  ZcDbObjectIdArray CommonCurves(int g1, int g2, const Kroja_Size& size) const;

  ZcDbObjectId id;

 protected:
  // The layer searched for the size, the half-size of the square searched around a grade point, and the
  // answer when no curve is near both grade points.
  virtual CString Layer(const Kroja_Size& size) const = 0;
  virtual double HalfSize() const = 0;
  virtual int NoCommonCurve() const = 0;

 public:
  // The entities other than block references on the layer crossing the square around the size's copy of
  // grade point g.
  ZcDbObjectIdArray Near(int g, const Kroja_Size& size) const;
};

// Seam allowances: on the size's cut-line layer, within 25.0 of the grade points.
class Kroja_Curve_Cut : public Kroja_Curve {
 protected:
  CString Layer(const Kroja_Size& size) const override { return size.CutLayerName(); }
  double HalfSize() const override { return 25.0; }
  int NoCommonCurve() const override { return 22; }
};

// Outline edges: on the size's layer, within 1.0 of the grade points.
class Kroja_Curve_Outline : public Kroja_Curve {
 protected:
  CString Layer(const Kroja_Size& size) const override { return size.LayerName(); }
  double HalfSize() const override { return 1.0; }
  int NoCommonCurve() const override { return 551; }
};
