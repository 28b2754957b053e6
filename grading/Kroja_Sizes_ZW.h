// Kroja_Sizes_ZW.h: a size table — an ordered list of sizes, read from a drawing's layers (every layer but
// "0" and "DEFPOINTS" is a size) or filled by the caller, with its base size and its display order.
#pragma once

#include <vector>

#include "grading/Kroja_Size.h"
#include "host/win/CStringArray.h"

class ZcDbDatabase;

class Kroja_Sizes_ZW {
 public:
  Kroja_Sizes_ZW() = default;
  virtual ~Kroja_Sizes_ZW() = default;

  // Appends the sizes of the database's layers (none: the working drawing), in layer order, one per name:
  // the layer name without leading and trailing "^" and "'"; base when the layer name holds a "^"; the
  // layer's colour. Answers 0 or the status of reading the layer table.
  int Load(ZcDbDatabase* database = nullptr);
  // Installs every size into the working drawing, which must have none yet: the number of sizes installed;
  // -2 (nothing changed) without a base size in the table, -1 when the drawing has sizes already.
  int ApplyToDrawing() const;
  // Copies the first base size; false when there is none.
  bool GetBase(Kroja_Size& size) const;
  // The working drawing's base size name, "0" without one.
  static CString BaseSizeName();
  bool Contains(const CString& name) const;
  void GetNames(CStringArray& names) const;
  // Display order: by name (ordinal), then by every ordering of the orderings file, the last one
  // dominating; names no ordering lists go last, in name order.
  void Sort();
  static bool IsCutLayerName(const CString& layerName);
  // "0" and "DEFPOINTS" (in any case) are never sizes.
  static bool IsReservedLayerName(const CString& layerName);

  void Add(const Kroja_Size& size) { sizes.push_back(size); }
  void RemoveAll() { sizes.clear(); }
  int GetCount() const { return static_cast<int>(sizes.size()); }
  const Kroja_Size& GetAt(int i) const { return sizes.at(static_cast<size_t>(i)); }
  Kroja_Size& GetAt(int i) { return sizes.at(static_cast<size_t>(i)); }

  std::vector<Kroja_Size> sizes;
};
