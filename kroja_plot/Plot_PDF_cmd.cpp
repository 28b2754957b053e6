// Plot_PDF_cmd.cpp: the selection, the paper, the path; the sheet drawn onto the pages.
#include "kroja_plot/Plot_PDF_cmd.h"

#include "exchange/TiledPdf.h"
#include "kroja_plot/Exchange_Settings.h"
#include "kroja_plot/ExchangeFiles.h"
#include "kroja_plot/SheetOfEntities.h"
#include "kroja_plot/StyleOfDrawing.h"
#include "toolkit/KWordSelector.h"
#include "toolkit/Printer.h"

// Prints the chosen entities to a PDF, either tiled over pages of a paper size or on one scaled
// page. All questions come first, and a refused one ends the command before anything is written.
// The entities then become one PlotSheet, which goes to one of two writers, and the page count
// they return decides the closing message.
void Plot_PDF_cmd::Execute() {
  ZcDbObjectIdArray picked;
  if (!SelectOrAll(45030, picked)) return;
  KWordSelector paper(PlotText(45031));
  for (unsigned k : {45032u, 45033u, 45034u, 45035u}) paper.keywords.Add(PlotText(k));
  paper.defaultIndex = 0;
  if (paper.GetKeyword() != 5100) return;
  Exchange_Settings settings;
  // The answer is compared with the same PlotText entry that was added as a keyword, so the test
  // holds whatever wording that entry has.
  const bool scaled = paper.answer.CompareNoCase(PlotText(45035)) == 0;
  // The scale of the one page is the setting's, so that the questions stay those of every paper.
  const double scale = settings.Positive(L"PdfScale", 0.2);
  CString path;
  if (!AskPath(false, L"pdf", 45038, 45037, path)) return;
  const PlotSheet sheet = SheetOfEntities(picked, settings, settings.Positive(L"ChordTolerance", 0.1));
  // Both lists are tested, because a selection of texts alone has no paths but is still worth
  // printing.
  if (sheet.paths.empty() && sheet.texts.empty()) {
    PrintText(PlotText(45044), true);
    return;
  }
  std::string error;
  int pages = 0;
  if (scaled) {
    pages = WriteScaledPdf(sheet, scale, settings.Positive(L"PdfMargin", 10.0), zcwinToUtf8(path.str()), error);
  } else {
    TileOptions options;
    // A4 is what remains when neither A3 nor Letter matches; the scaled answer never gets here.
    options.paper = paper.answer.CompareNoCase(PlotText(45033)) == 0   ? PaperSize::A3
                    : paper.answer.CompareNoCase(PlotText(45034)) == 0 ? PaperSize::Letter
                                                                        : PaperSize::A4;
    options.margin = settings.Positive(L"PdfMargin", 10.0);
    options.overlap = settings.Positive(L"PdfOverlap", 10.0);
    pages = WriteTiledPdf(sheet, options, zcwinToUtf8(path.str()), error);
  }
  CString message;
  // Zero pages is the writer's sign of failure.
  if (pages == 0) message.Format(PlotText(45009).GetString(), path.GetString());
  else message.Format(PlotText(45039).GetString(), pages, path.GetString());
  PrintText(message, true);
}
