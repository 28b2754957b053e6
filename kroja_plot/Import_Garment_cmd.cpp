// Import_Garment_cmd.cpp: the file and its rule file read and checked whole before the drawing is touched.
#include "kroja_plot/Import_Garment_cmd.h"

#include <filesystem>

#include "exchange/GarmentDxfReader.h"
#include "exchange/GarmentText.h"
#include "host/win/WinFiles.h"
#include "kroja_plot/Exchange_Settings.h"
#include "kroja_plot/ExchangeFiles.h"
#include "kroja_plot/StyleOfDrawing.h"
#include "kroja_plot/StyleToDrawing.h"
#include "toolkit/Printer.h"

namespace {

// Files bigger than this are no pattern.
constexpr std::uintmax_t kLargestFile = 256u << 20;

// The results are message numbers for PlotText. A problem without a case of its own falls to
// 45020, so the user still gets a message for it.
unsigned ProblemText(GarmentProblem problem) {
  switch (problem) {
    case GarmentProblem::OpenBoundary: return 45021;
    case GarmentProblem::PointCounts: return 45022;
    case GarmentProblem::MissingRule: return 45023;
    case GarmentProblem::UnknownUnits: return 45024;
    case GarmentProblem::BadText: return 45025;
    case GarmentProblem::BadNumber: return 45026;
    case GarmentProblem::BadRuleFile: return 45027;
    default: return 45020;
  }
}

// The text found under the number is itself the format string, so its placeholders must be strings
// and at most three. Callers with fewer leave the rest empty.
void Report(unsigned number, const CString& a, const CString& b = CString(), const CString& c = CString()) {
  CString message;
  message.Format(PlotText(number).GetString(), a.GetString(), b.GetString(), c.GetString());
  PrintText(message, true);
}

}  // namespace

// Each refusal returns before StyleToDrawing, the step that builds from the style; a new check
// belongs above that call.
void Import_Garment_cmd::Execute() {
  CString path;
  if (!AskPath(true, L"dxf", 45005, 45010, path)) return;
  std::string dxf, rul;
  std::error_code ec;
  const auto size = std::filesystem::file_size(zcwinNativePath(path.str()), ec);
  // The size is tested before the read, so a file above 256 MiB is never loaded into memory; one
  // of exactly that size still passes.
  if (ec || size > kLargestFile || !ReadWholeFile(path, dxf)) {
    Report(45016, path);
    return;
  }
  // The rule file beside it, under either case of its extension.
  CString rulPath = WithExtension(path, L"rul");
  bool haveRul = ReadWholeFile(rulPath, rul);
  if (!haveRul) {
    rulPath = WithExtension(path, L"RUL");
    haveRul = ReadWholeFile(rulPath, rul);
  }
  GarmentStyle style;
  GarmentReadReport report;
  // A null pointer tells the reader that there is no rule file, which differs from passing an
  // empty one.
  if (!ReadGarmentFiles(dxf, haveRul ? &rul : nullptr, style, report)) {
    const CString detail = PlotText(ProblemText(report.problem)) + L" (" + FromUtf8(AsciiText(report.detail)) + L")";
    if (report.block.empty()) Report(45012, path, detail);
    else Report(45011, path, FromUtf8(AsciiText(report.block)), detail);
    return;
  }
  // This is only a notice: there is no return, and the import goes on without the rules.
  if (!haveRul && report.form == GarmentForm::Sample) Report(45015, path);
  const std::vector<CString> taken = PiecesAlreadyThere(style);
  if (!taken.empty()) {
    Report(45014, taken.front());
    return;
  }
  if (SizesDiffer(style)) {
    Report(45017, path);
    return;
  }
  Exchange_Settings settings;
  StyleBuilding building;
  building.notchBlock = settings.GetValue(L"NotchBlock");
  building.holeBlock = settings.GetValue(L"HoleBlock");
  if (const int es = StyleToDrawing(style, building); es != 0) {
    PrintStatus(es);
    return;
  }
  CString done;
  // Format takes variadic arguments, which are not converted to the placeholder's type, so the
  // size_t counts are cast to int first.
  done.Format(PlotText(45013).GetString(), static_cast<int>(style.pieces.size()), static_cast<int>(style.sizes.size()),
              path.GetString());
  PrintText(done, true);
}
