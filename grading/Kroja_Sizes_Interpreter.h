// Kroja_Sizes_Interpreter.h: the abstract size-table file format — the text lines of a file and the sizes
// they hold, turned into each other by a format's Write and Read.
#pragma once

#include <vector>

#include "grading/Kroja_Size.h"
#include "host/win/CStringArray.h"

class Kroja_Sizes_Interpreter {
 public:
  // A file may hold at most this many sizes; one with more is refused whole (Read sets tooMany).
  static constexpr int kMaxSizes = 1000;

  virtual ~Kroja_Sizes_Interpreter() = default;
  // Fills lines from sizes.
  virtual void Write() {}
  // Appends to sizes what lines hold.
  virtual void Read() {}

  CStringArray lines;
  std::vector<Kroja_Size> sizes;
  bool tooMany = false;
};
