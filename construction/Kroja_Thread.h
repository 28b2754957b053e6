// Kroja_Thread.h: one grain line of a piece — the thread direction of the fabric, drawn as a leader from
// its second point to its first and added to the piece at its first point in every size.
#pragma once

#include "host/db/ZcDbObjectId.h"
#include "host/ge/ZcGePoint3d.h"

class Kroja_Thread {
 public:
  // Statuses beside the host's.
  static constexpr int kPointsTooClose = 2;  // nothing drawn
  static constexpr int kOutsidePieces = 374;  // drawn, but in no piece

  Kroja_Thread() = default;
  Kroja_Thread(const ZcGePoint3d& first, const ZcGePoint3d& second) : first(first), second(second) {}
  virtual ~Kroja_Thread() = default;

  // Draws the leader on layer "0" with the drawing's arrow size and dimension scale, and adds it to the
  // piece at the first point: the leader into the base group, a clone into every size group. 0; 2 when
  // the points are closer than 0.00001 (nothing drawn); 374 when no piece holds the first point (the
  // leader stays, in no group); otherwise the failing status.
  int Draw();

  ZcGePoint3d first;
  ZcGePoint3d second;
  ZcDbObjectId leader;  // the base size's leader once drawn
};
