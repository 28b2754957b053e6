// Kroja_Sizes_VEAEVN.h: the keyword size-table file — "alpha" and one name per line, or "numeric" with a
// range (first size and step, "*" base size, last size). Colours are not stored.
#pragma once

#include "grading/Kroja_Sizes_Interpreter.h"

class Kroja_Sizes_VEAEVN : public Kroja_Sizes_Interpreter {
 public:
  // A range or a list may give at most this many sizes; a longer one is refused.
  static constexpr int kMaxRangeSizes = kMaxSizes;

  // "numeric" when every name is numeric text, else "alpha"; then the names, the base one marked.
  void Write() override;
  // The four-line range form, else the "alpha" list form; anything else reads no size. A range whose
  // step is not above zero reads no size; one or a list of more than kMaxSizes sizes neither (tooMany).
  void Read() override;

 private:
  bool ReadRange();
  void ReadList();
};
