// Kroja_Size.h: one size of a size table — its name, colour index and base flag — and the names of the
// two layers that hold it in a drawing (the size layer and its cut-line layer).
#pragma once

#include "host/win/CString.h"

class Kroja_Size {
 public:
  // The colour given as -1 stands for the setting "SizeDefaultColor".
  static constexpr int kDefaultColour = -1;

  // Empty name, the default colour, not the base size.
  Kroja_Size();
  Kroja_Size(int colour, const CString& name, bool base);
  Kroja_Size(const Kroja_Size&) = default;
  Kroja_Size& operator=(const Kroja_Size&) = default;
  virtual ~Kroja_Size() = default;

  CString GetName() const { return name; }
  // "^" + name for the base size, else the name.
  CString LayerName() const;
  // LayerName + "'".
  CString CutLayerName() const;

  // The setting "SizeDefaultColor".
  static int DefaultColour();

  CString name;
  int colour;
  bool base = false;
};
