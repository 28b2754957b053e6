// Kroja_Parts.h: every piece record of a drawing, in dictionary order — the piece whose extents hold a
// point, and the pieces of one material.
#pragma once

#include <vector>

#include "construction/Kroja_Part.h"

class Kroja_Parts {
 public:
  explicit Kroja_Parts(ZcDbDatabase* database = nullptr) : database(database) {}
  virtual ~Kroja_Parts() = default;

  // Reads every record of the "Kroja" dictionary: 0, or the host's status when it cannot be read (a
  // drawing without pieces loads an empty list).
  int Load();
  // The last piece in list order whose extents hold (x, y); false (answer untouched) when none does.
  bool PieceAtPoint(double x, double y, Kroja_Part& answer) const;
  // Appends every piece whose material is exactly the text.
  void PiecesOfMaterial(const CString& material, std::vector<Kroja_Part>& out) const;

  std::vector<Kroja_Part> parts;
  ZcDbDatabase* database = nullptr;
};
