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
  // Asks the name and the mode, saves the record and makes the piece from `curves`: 0, or the status of
  // the step that failed (-5002 when the name was not given, 261 when the piece exists already).
  int MakePiece();
  // 0 single, 1 left/right pair, 2 top/bottom pair, from two keyword questions.
  static int AskMode();
};
