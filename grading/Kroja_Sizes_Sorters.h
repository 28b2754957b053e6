// Kroja_Sizes_Sorters.h: the size orderings shared by the module — one list of size names per line of the
// orderings file named by the setting "SortersPath" — read once and kept until the module is unloaded.
#pragma once

#include <cstddef>
#include <vector>

#include "grading/Monostate.h"
#include "host/win/CString.h"

class Kroja_Sizes_Sorters : public Monostate {
 public:
  using Ordering = std::vector<CString>;
  // The position of a name an ordering does not list: behind every listed name.
  static constexpr size_t kUnlisted = static_cast<size_t>(-1);

  // True once the shared list holds an ordering.
  bool IsLoaded() override;
  // Reads the orderings file (a relative path is taken from the install folder); a missing file leaves
  // the list empty, so a later sort tries again.
  void LoadState() override;

  static const std::vector<Ordering>& Orderings();
  // The index of the name in ordering k, or kUnlisted.
  static size_t Position(size_t k, const CString& name);
  // The ordering a sort pass is applying.
  static size_t CurrentIndex();
  static void SetCurrentIndex(size_t k);
  // Empties the shared list (module unload; tests).
  static void Release();
};
