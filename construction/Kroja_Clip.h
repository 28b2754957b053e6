// Kroja_Clip.h: the dart's tracking subject — two base points asked first, then the apex slid along the
// base's perpendicular bisector; the pick makes the dart's grade points and legs in every size of the piece.
#pragma once

#include "construction/Kroja_Miarka_Subject.h"
#include "host/db/ZcDbObjectId.h"

class Kroja_Clip : public Kroja_Miarka_Subject {
 public:
  // Asks for the two base points (texts 40006, 40007): 0, or 180 for Escape, for two equal points and for
  // base points that do not both lie on the outline of one piece (nothing is made then).
  int Start() override;
  // The apex follows the cursor's projection onto the bisector; observers are told.
  int PointerMoved() override;
  // Takes the picked apex and ends the tracking; the dart is made once the tracking has ended without
  // Escape (MakeDart), so that Escape still leaves nothing.
  int PointPicked() override;
  ZcGePoint3d PointAtDistance(double distance) override { return middle + perpendicular * distance; }
  ZcGeVector3d DirectionAtDistance(double) override { return perpendicular; }
  ZcGePoint3d CurrentPoint() override { return apex; }
  ZcGeVector3d CurrentDirection() override { return perpendicular; }
  double MeasuredLength() override { return middle.distanceTo(apex); }

  // Sets the base and its bisector.
  void SetBase(const ZcGePoint3d& firstPoint, const ZcGePoint3d& secondPoint);
  // The cursor's projection onto the bisector.
  ZcGePoint3d ApexFor(const ZcGePoint3d& cursor) const;
  // Grade points n, n + 1, n + 2 at the base points and the apex in every size group of the piece, then
  // the two legs to the apex added to the piece in every size: 0, or the status of a leg that could not
  // be drawn.
  int MakeDart();

  ZcGePoint3d first;
  ZcGePoint3d second;
  ZcGePoint3d middle;
  ZcGeVector3d perpendicular;  // unit length
  ZcGePoint3d apex;
  CString pieceName;  // the piece whose outline holds both base points
  ZcDbObjectIdArray legs;
  bool picked = false;
};

// The piece whose base group has outline curves through both points (within the merge distance), the
// points moved onto those curves so that the sizes' outlines can be split exactly there; empty when there
// is none.
CString PieceWithOutlineThrough(ZcGePoint3d& a, ZcGePoint3d& b);
