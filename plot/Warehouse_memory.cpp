// Warehouse_memory.cpp: the module-wide memory of the repository dialog.
#include "plot/Warehouse_memory.h"

// Holds one instance, built on the first call and shared by all callers; Forget resets its fields
// in place, so references already handed out stay valid.
Warehouse_memory& Warehouse_memory::Get() {
  static Warehouse_memory memory;
  return memory;
}

void Warehouse_memory::Forget() {
  Warehouse_memory& memory = Get();
  memory.width = memory.length = 0;
  memory.entries.clear();
  memory.modelText.Empty();
  memory.materialText.Empty();
  memory.materialItems.RemoveAll();
  memory.linesIndex = 0;
  memory.layoutFilePath.Empty();
  memory.sizes.clear();
}
