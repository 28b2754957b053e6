// FilterBuffer.h: a result-buffer chain built as a selection filter, where a plain text is an entity
// type name (DXF code 0), e.g. "SPLINE".
#pragma once

#include "toolkit/ResBuf.h"

class FilterBuffer : public ResBuf {
 public:
  void addString(const CString& text) override { addCoded(0, text); }
};
