// Export_Garment_cmd.cpp: the questions of the export, the style read from the drawing, both files written.
#include "kroja_plot/Export_Garment_cmd.h"

#include <ctime>

#include "exchange/GarmentDxfWriter.h"
#include "kroja_plot/Exchange_Settings.h"
#include "kroja_plot/ExchangeFiles.h"
#include "kroja_plot/StyleOfDrawing.h"
#include "toolkit/KWordSelector.h"
#include "toolkit/Printer.h"

namespace {

// Local time as text; both buffers have room for the terminator, with 10 characters for the date
// and 5 for the time.
GarmentStamp Now() {
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  char date[16], time[8];
  std::strftime(date, sizeof date, "%d-%m-%Y", &local);
  std::strftime(time, sizeof time, "%H:%M", &local);
  return {date, time};
}

}  // namespace

// All questions come before the drawing is read, so cancelling any of them ends the command with
// nothing written.
void Export_Garment_cmd::Execute() {
  ZcDbObjectIdArray picked;
  if (!SelectOrAll(45001, picked)) return;
  const std::vector<CString> pieces = PiecesOf(picked);
  // An empty `pieces` has two meanings: after Enter nothing was picked and the export goes on
  // without a list of names, but a selection that holds no piece must stop here rather than be
  // taken for that case.
  if (!picked.isEmpty() && pieces.empty()) {
    PrintText(PlotText(45008), true);
    return;
  }
  KWordSelector form(PlotText(45002));
  form.keywords.Add(PlotText(45003));
  form.keywords.Add(PlotText(45004));
  form.defaultIndex = 0;
  if (form.GetKeyword() != 5100) return;
  const bool nest = form.answer.CompareNoCase(PlotText(45004)) == 0;
  CString path;
  if (!AskPath(false, L"dxf", 45005, 45006, path)) return;

  Exchange_Settings settings;
  StyleReading reading;
  // Used twice: for reading the curves and, further down, in the writer's options, so both work to
  // the same tolerance.
  reading.chordTolerance = settings.Positive(L"ChordTolerance", 0.1);
  reading.notchBlock = settings.GetValue(L"NotchBlock");
  reading.holeBlock = settings.GetValue(L"HoleBlock");
  GarmentStyle style;
  if (StyleOfDrawing(pieces, reading, style) != 0) {
    PrintText(PlotText(45008), true);
    return;
  }
  // Both names come from the chosen file: "coat.dxf" gives "coat" for the style and for its rule
  // table.
  style.name = style.ruleTable = Utf8(FileTitle(path));
  GarmentWriteOptions options;
  options.flavour = flavour;
  options.form = nest ? GarmentForm::Nest : GarmentForm::Sample;
  options.stamp = Now();
  options.chordTolerance = reading.chordTolerance;
  const GarmentFiles files = WriteGarmentFiles(style, options);
  const CString rulPath = WithExtension(path, L"rul");
  // The pairs point to the texts in `files` instead of copying them. The first write reported as
  // failed is named in the message and ends the command, so the closing summary appears only after
  // both.
  for (const auto& [file, text] : {std::pair{path, &files.dxf}, std::pair{rulPath, &files.rul}}) {
    if (WriteWholeFile(file, *text)) continue;
    CString message;
    message.Format(PlotText(45009).GetString(), file.GetString());
    PrintText(message, true);
    return;
  }
  CString done;
  done.Format(PlotText(45007).GetString(), static_cast<int>(style.pieces.size()), static_cast<int>(style.sizes.size()),
              path.GetString(), rulPath.GetString());
  PrintText(done, true);
}
