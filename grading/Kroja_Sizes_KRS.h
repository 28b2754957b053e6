// Kroja_Sizes_KRS.h: the module's own size-table file — one line per size: the base mark for the base
// size, the name, a space and the colour index ("*38 5").
#pragma once

#include "grading/Kroja_Sizes_Interpreter.h"

class Kroja_Sizes_KRS : public Kroja_Sizes_Interpreter {
 public:
  void Write() override;
  // Lines that are not exactly a name and a colour are skipped. A colour that is not a number, or not a
  // colour index (0 to 256), gives the default colour.
  void Read() override;
};
