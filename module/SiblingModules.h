// SiblingModules.h: loading the product's other module files from the install folder, when present.
// The module works without them; the result only tells whether the last load succeeded.
#pragma once

#include "host/win/CString.h"

class ZcRxDynamicLinker;

// 0 when the module at `path` is (now) loaded, 3 otherwise; a missing linker or file gives 3.
int LoadSiblingModule(ZcRxDynamicLinker* linker, const CString& path);
