// Kroja_SpecialPoint.h: a symbol block placed on a piece — its block source (a template drawing or a
// block name), its scale, and the reference inserted and turned along a direction.
#pragma once

#include "host/db/ZcDbObjectId.h"
#include "host/ge/ZcGePoint3d.h"
#include "host/ge/ZcGeVector3d.h"
#include "host/win/CString.h"

class Kroja_SpecialPoint {
 public:
  Kroja_SpecialPoint() = default;
  Kroja_SpecialPoint(const CString& source, double scale) : source(source), scale(scale) {}
  virtual ~Kroja_SpecialPoint() = default;

  // The block named by the source, else the block named by the source's file title, read from that file
  // (relative paths from the install folder) when the drawing does not define it yet.
  int FindBlock(CString& blockName) const;
  // Inserts a reference of the block at the point with the scale: 0 or the failing status.
  int InsertAt(const ZcGePoint3d& point);
  // Inserts at the point, or moves the reference there, and turns it so that its local y axis points
  // along the direction.
  int PlaceAlong(const ZcGePoint3d& point, const ZcGeVector3d& direction);

  CString source;
  double scale = 1.0;
  ZcDbObjectId reference;  // none until inserted
};
