// UI_AttDefList.h: the attribute definitions of a block record in the block's order — as (tag, default
// text) pairs, and with each definition's prompt and constant flag.
#pragma once

#include <vector>

#include "toolkit/AttributeValues.h"

struct UI_AttDef {
  CString tag;
  CString text;
  CString prompt;
  bool constant = false;
};

class UI_AttDefList {
 public:
  // 130 when the record cannot be read.
  int Read(const ZcDbObjectId& block);

  UI_TagValues definitions;
  std::vector<UI_AttDef> details;  // the same definitions, whole
};
