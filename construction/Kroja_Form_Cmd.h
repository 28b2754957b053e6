// Kroja_Form_Cmd.h: "Kroja:Form" — a pattern piece from the curves the user selects: its name, how the
// layout lays it out (single or a pair), its record, base group with grade points and size groups.
#pragma once

#include "module/cmd.h"
#include "toolkit/UI_Kolekcja.h"

class Kroja_Form_Cmd : public cmd {
 public:
  Kroja_Form_Cmd() : Kroja_Form_Cmd(L"Kroja:Form", L"Kroja:Forma") {}
  void Execute() override;

  UI_Kolekcja curves;

 protected:
  Kroja_Form_Cmd(const wchar_t* englishName, const wchar_t* polishName) : cmd(englishName, polishName, 1) {}
  // A name that is empty, holds the separator or is in use; the refusal is printed with its reason.
  static constexpr int kNameRefused = -5003;

  // Asks the name and the mode, saves the record and makes the piece from `curves`: 0, or the status of
  // the step that failed, printed (-5002 for Escape at a question, which leaves the drawing as it was;
  // kNameRefused for a name that cannot be taken).
  int MakePiece();
  // 0 single (also Enter at the first question), 1 left/right pair, 2 top/bottom pair, from two keyword
  // questions; -5002 for Escape.
  static int AskMode();
};
