// Corner_Cmd.h: "Kroja:Corner" — one corner of two cut lines closed in the shape the user chooses; the
// curves are picked one by one, each staying highlighted until the picking ends.
#pragma once

#include "module/cmd.h"

class Corner_Cmd : public cmd {
 public:
  Corner_Cmd() : cmd(L"Kroja:Corner", L"Kroja:PołączRóg", 1) {}
  void Execute() override;
};

// Asks for the corner kind (keywords "1" to "6"): 0 with the kind 0 to 5; -5002 on Escape; an answer of
// another kind shows the unknown-kind message and answers -5001.
int AskCornerKind(int& kind);

// The line for a corner that was not closed: the module's own for the refusals it knows (one curve picked
// twice, curves that do not meet, curves of no piece's corner), the status's text for any other.
void ReportCornerFailure(int rc);
