// Kroja_Points_Gradable.h: a list of grade-point copies of one block — loaded from model space, kept to a
// layer, searched by size, base copy and distance — and NextNumber, the number of a new grade point.
#pragma once

#include <memory>

#include "grading/Kroja_Point_Gradable.h"
#include "host/ge/ZcGePoint3d.h"
#include "host/win/CString.h"

class Kroja_Points_Gradable {
 public:
  Kroja_Points_Gradable() : references(0, 8) {}
  explicit Kroja_Points_Gradable(const CString& blockName) : blockName(blockName), references(0, 8) {}
  virtual ~Kroja_Points_Gradable() = default;
  // A new point for the id, owned by the caller.
  virtual std::unique_ptr<Kroja_Point_Gradable> CreatePoint(const ZcDbObjectId& id) const;
  // Makes the copies of one grade point in the sizes of its piece; nothing to do for a plain list.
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

  CString blockName;
  ZcDbObjectIdArray references;
};

// One more than the largest number of every grade point of the working drawing; 1 when there is none.
int NextNumber();
