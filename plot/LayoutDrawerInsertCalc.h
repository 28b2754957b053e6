// LayoutDrawerInsertCalc.h: the search for room for one more piece — a temporary reference measures the
// piece, then boxes of its size are tested up each column of placed pieces and column after column.
#pragma once

#include "host/db/ZcDbExtents.h"
#include "host/win/CString.h"
#include "plot/Layout_drawer.h"

class LayoutDrawerInsertCalc {
 public:
  // Statuses of the search (the draw statuses of automatic placement).
  static constexpr int kEmptyName = 47;
  static constexpr int kBlockMissing = 379;
  static constexpr int kNotInserted = 2;
  static constexpr int kNoRoom = 7;
  // Pieces end up at least this far apart in the direction the search stepped (with the 0.1 margin).
  static constexpr double kStep = 1.0;
  static constexpr double kMargin = 0.1;

  LayoutDrawerInsertCalc(const CString& blockName, double rotationDegrees)
      : blockName(blockName), rotation(rotationDegrees) {}
  // Erases the temporary reference.
  virtual ~LayoutDrawerInsertCalc();
  LayoutDrawerInsertCalc(const LayoutDrawerInsertCalc&) = delete;
  LayoutDrawerInsertCalc& operator=(const LayoutDrawerInsertCalc&) = delete;

  // Measures the piece with a temporary reference: 0, 47, 379 or 2.
  int Prepare();
  // The lower-left corner for the piece's extents: 0, or 7 when there is no room (also when the search
  // cannot make progress: a piece too tall to start a new column at y = 1).
  int Search(ZcGePoint3d& target);
  // Where a reference must be inserted so that its extents' lower-left corner lands on the target.
  ZcGePoint3d InsertionPoint(const ZcGePoint3d& target) const;
  double RotationRadians() const;
  // The used length once the piece lies at the target: the farthest x of it and the pieces before.
  double UsedLengthWith(const ZcGePoint3d& target) const;

  CString blockName;
  double rotation;  // degrees
  ZcDbObjectId temporary;
  ZcGePoint3d cursor;
  ZcGeVector3d size;  // the piece's extents: dx, dy, dz
  ZcDbObjectIdArray pieces = ZcDbObjectIdArray(0, 8);
  ZcDbExtents placed;  // the union of the pieces' extents, once the search has started
  Layout_drawer drawer;

 private:
  // Whether a box of the piece's size at the cursor is taken; `taken` is then the grown union of the
  // references crossing it.
  bool Occupied(ZcDbExtents& taken);
  // The extents of a reference, measured again only once it or a block has changed.
  const ZcDbExtents& ExtentsOf(const ZcDbObjectId& id);
  ZcGePoint3d temporaryPosition_;
  ZcGePoint3d temporaryMin_;
};
