// Warehouse_memory.h: what the repository dialog remembers while the module stays loaded — the layout's
// width and length, the wanted pieces, the model, material and lines chosen, the layout file and the
// quantity and rotation of every size — written when the dialog closes and read when it opens.
#pragma once

#include <vector>

#include "host/win/CStringArray.h"
#include "plot/Layout.h"

struct Warehouse_size {
  CString name;
  int quantity = 0;
  double rotation = 0;  // degrees
};

struct Warehouse_memory {
  double width = 0;
  double length = 0;
  std::vector<Layout_entry> entries;
  CString modelText;
  CString materialText;
  CStringArray materialItems;
  int linesIndex = 0;
  CString layoutFilePath;
  std::vector<Warehouse_size> sizes;

  // The module's one memory, empty at load.
  static Warehouse_memory& Get();
  // Empties it again (tests; a new start).
  static void Forget();
};
