// UI_AttDefList.h: the attribute definitions of a block record as (tag, default text) pairs, in order.
#pragma once

#include "toolkit/AttributeValues.h"

class UI_AttDefList {
 public:
  // 130 when the record cannot be read.
  int Read(const ZcDbObjectId& block);

  UI_TagValues definitions;
};
