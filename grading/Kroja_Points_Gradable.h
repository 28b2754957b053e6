// Kroja_Points_Gradable.h: a list of grade-point copies of one block — loaded from model space, kept to a
// layer, searched by size, base copy and distance — and NextNumber, the number of a new grade point.
#pragma once

#include <memory>

#include "grading/Kroja_Point_Gradable.h"
#include "host/ge/ZcGePoint3d.h"
#include "host/win/CStringArray.h"

class Kroja_Points_Gradable {
 public:
  Kroja_Points_Gradable() : references(0, 8) {}
  explicit Kroja_Points_Gradable(const CString& blockName) : blockName(blockName), references(0, 8) {}
  virtual ~Kroja_Points_Gradable() = default;
  // A new point for the id, owned by the caller.
  virtual std::unique_ptr<Kroja_Point_Gradable> CreatePoint(const ZcDbObjectId& id) const;
  // Appends the copies of the reference in the sizes of its piece, found by position: for every size of
  // the table in order the reference of this list's block nearest to the reference's position in the
  // piece's group of that size, and last the nearest in the group of the base size name. A piece without
  // a name or with a count below 1 adds nothing; a group without such a reference adds nothing.
  virtual int AddCopies(const ZcDbObjectId& reference);

  // Appends every reference of the block in the working drawing's model space, in drawing order.
  void LoadAll();
  // LoadAll, then only the references on that layer (letter case ignored).
  void KeepLayer(const CString& layerName);
  // The first reference whose size (its layer without "^" and "'") has that name, letter case ignored.
  bool FindOnSize(const CString& sizeName, ZcDbObjectId& id) const;
  // The first reference whose layer holds "^".
  bool FindBase(ZcDbObjectId& id) const;
  // The index of the reference nearest to the point (the first of equals); -1 for an empty list.
  int Nearest(const ZcGePoint3d& point) const;
  // The point of the size's copy; none when the size has no copy.
  std::unique_ptr<Kroja_Point_Gradable> PointOfSize(const CString& sizeName) const;

  // Appends the reference of the block (name compared ignoring case) in the named group whose position
  // is nearest to the point (the first of equals): 374 for a group that is empty or cannot be read, 600
  // when it holds no reference of the block.
  int NearestInGroup(const CString& groupName, const CString& block, const ZcGePoint3d& point);
  // The block names of the group's references nearest to the point: references whose distances differ
  // from the nearest one's by less than 5 count as equally near. 374 when a reference cannot be opened.
  static int BlockNamesAt(const CString& groupName, const ZcGePoint3d& point, CStringArray& names);
  // A new list for the block's references: grade points (Kroja_SizePoints) for the grade-point block,
  // otherwise a plain list of that block, so that any marker block can be graded like a grade point.
  static std::unique_ptr<Kroja_Points_Gradable> PointsForBlock(const CString& block);
  // The list of the reference's block holding the reference's copies; none when it cannot be opened.
  static std::unique_ptr<Kroja_Points_Gradable> PointsOfCopy(const ZcDbObjectId& reference);

  CString blockName;
  ZcDbObjectIdArray references;
};

// One more than the largest number of every grade point of the working drawing; 1 when there is none.
int NextNumber();
