// Measure_Cmd.cpp: "Kroja:Measure".
#include "construction/Measure_Cmd.h"

#include "construction/Kroja_Miarka.h"
#include "construction/Measure_Text.h"
#include "module/LoadText.h"
#include "toolkit/NumberText.h"
#include "toolkit/Printer.h"

// The live text goes with the command, so the length is also printed once the tape is ended.
void Measure_Cmd::Execute() {
  Kroja_Miarka tape;
  Measure_Text text;
  tape.Attach(&text);
  if (tape.Run() != 0) return;
  measured = tape.MeasuredLength();
  CString line;
  line.Format(LoadText(44100), FormatReal(Measure_Text::kDigits, measured).GetString());
  PrintText(line, /*newLineFirst=*/true);
}
