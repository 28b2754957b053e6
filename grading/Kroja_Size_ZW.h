// Kroja_Size_ZW.h: a size bound to the working drawing — made from a size name (its base flag and colour
// taken from the drawing's "^" layer) or from an entity (the size of the layer it lies on).
#pragma once

#include "grading/Kroja_Size.h"

class ZcDbObjectId;

class Kroja_Size_ZW : public Kroja_Size {
 public:
  Kroja_Size_ZW() = default;
  explicit Kroja_Size_ZW(const Kroja_Size& size) : Kroja_Size(size) {}
  // The default colour, not the base size; unless the working drawing has the layer "^" + name, which
  // makes it the base size with that layer's colour.
  explicit Kroja_Size_ZW(const CString& sizeName);
  // The size of the entity's layer: its name without any "^" or "'", base when it holds a "^", the colour
  // of the size's layer when there is one. An entity that cannot be read gives a default size.
  explicit Kroja_Size_ZW(const ZcDbObjectId& entity);

  // Installs the size into the working drawing: its layer (on) and cut-line layer (off) in its colour, and
  // its group in every piece, a copy of the piece as drawn. 0.
  int AddToDrawing() const;
};
