// Kroja_Forms.h: the operations over every group of one piece — its base group and one group per size of
// the drawing's size table: extents, renaming and the material.
#pragma once

#include "construction/Kroja_Form.h"
#include "grading/Kroja_Sizes_ZW.h"

class Kroja_Forms {
 public:
  // The size table is read from the working drawing (or `database`).
  explicit Kroja_Forms(const CString& pieceName, ZcDbDatabase* database = nullptr);
  virtual ~Kroja_Forms() = default;

  // The union of the size groups' and the base group's extents; the first failing group's status.
  int Extents(ZcDbExtents& box) const;
  // Every size group, then the base group: the name replaced in attributes, then the group renamed.
  int Rename(const CString& newPieceName);
  int SetMaterial(const CString& material);

  CString pieceName;
  Kroja_Sizes_ZW sizes;
  ZcDbDatabase* database = nullptr;

 private:
  // The size names in table order, then the base size "0".
  CStringArray GroupSizes() const;
};
