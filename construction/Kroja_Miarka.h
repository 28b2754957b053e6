// Kroja_Miarka.h: the measuring tape — a tracking subject that measures from a start point along the
// curve under the cursor (or straight when no curve is near) and can put its end at a typed length.
#pragma once

#include "construction/Kroja_Miarka_Subject.h"
#include "host/db/ZcDbObjectId.h"

class Kroja_Miarka : public Kroja_Miarka_Subject {
 public:
  // Curves crossing the square of this half-size around the cursor may become the base curve.
  static constexpr double kCurveSearchHalfSize = 10.0;

  // Asks for the start point (text 40005): 0, or 180 for any other answer.
  int Start() override;
  // The cursor (snapped to the nearest curve point when one is near) becomes the end; the base curve is
  // chosen again; observers are told.
  int PointerMoved() override;
  // When the typed text is a number, the end goes that far from the start; observers are told.
  int TextTyped() override;
  ZcGePoint3d PointAtDistance(double distance) override;
  ZcGeVector3d DirectionAtDistance(double distance) override;
  ZcGePoint3d CurrentPoint() override;
  ZcGeVector3d CurrentDirection() override;
  double MeasuredLength() override;
  // The curve's normal at its point closest to `point`, towards the side of the end point; without a base
  // curve the perpendicular of the line start-end.
  virtual ZcGeVector3d DirectionAtPoint(const ZcGePoint3d& point);
  // The curve being measured; null when measuring straight.
  virtual ZcDbObjectId BaseCurve() const { return baseCurve; }

  // Makes the curve the base curve (its start distance and closedness are read once).
  void SetBaseCurve(const ZcDbObjectId& curve);

  ZcGePoint3d startPoint;
  ZcGePoint3d endPoint;
  ZcDbObjectId baseCurve;

 private:
  void ChooseBaseCurve();
  // The signed distance along the base curve from the start to the end. On a closed curve it follows the
  // cursor across the curve's seam, so the tape measures the way the cursor went, in either direction.
  double SignedTravel();
  double DistAlongBase(const ZcGePoint3d& point);
  double EndDistance();

  double startDistance = 0;  // along the base curve
  double baseLength = 0;
  bool baseClosed = false;
  double travel = 0;  // closed base curve: the signed way gone so far
  double endDistance = 0;  // along the base curve, for endDistanceOf on endDistanceCurve
  ZcGePoint3d endDistanceOf;
  ZcDbObjectId endDistanceCurve;
};

// The tape of the notch command: a pick ends the tracking.
class Kroja_Picket : public Kroja_Miarka {
 public:
  int PointPicked() override { return TrackingStatus::kEnded; }
};
