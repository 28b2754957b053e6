// Plot_PDF_cmd.h: "Kroja:Plot:PDF" — pieces, all sizes of a piece or a layout printed 1:1 on tiled A4, A3 or
// Letter pages, or on one page at the scale the settings give (PdfScale).
#pragma once

#include "module/cmd.h"

class Plot_PDF_cmd : public cmd {
 public:
  Plot_PDF_cmd() : cmd(L"Kroja:Plot:PDF", L"Kroja:Wydruk:PDF", 1) {}
  void Execute() override;
};
