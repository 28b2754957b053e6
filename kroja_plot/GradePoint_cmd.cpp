// GradePoint_cmd.cpp: the grade point by number, a size and a displacement per line, the moves applied
// together as one undo step (an Escape on the way applies none).
#include "kroja_plot/GradePoint_cmd.h"

#include <vector>

#include "grading/GradeMoves.h"
#include "grading/Kroja_SizePoints.h"
#include "grading/Kroja_Sizes_ZW.h"
#include "kroja_plot/ExchangeFiles.h"
#include "toolkit/NumberText.h"
#include "toolkit/Printer.h"
#include "toolkit/ZWUserInput.h"

namespace {

constexpr unsigned kNumberPrompt = 44210;
constexpr unsigned kNoSuchPoint = 44211;
constexpr unsigned kSizePrompt = 44212;
constexpr unsigned kNoSuchSize = 44213;
constexpr unsigned kDisplacementPrompt = 44214;

void Say(unsigned text, const CString& value) {
  CString message;
  message.Format(PlotText(text).GetString(), value.GetString());
  PrintText(message, /*newLineFirst=*/true);
}

// The rows typed until Enter; false after an Escape.
bool AskRows(const Kroja_Sizes_ZW& sizes, std::vector<GradeMoveRow>& rows) {
  for (;;) {
    CString size;
    const int rc = GetString(PlotText(kSizePrompt), /*allowSpaces=*/false, size);
    if (rc == RTNONE) return true;
    if (rc != RTNORM) return false;
    if (!sizes.Contains(size)) {
      Say(kNoSuchSize, size);
      continue;
    }
    CString prompt;
    prompt.Format(PlotText(kDisplacementPrompt).GetString(), size.GetString());
    ZcGePoint3d move;
    if (GetPoint(nullptr, prompt, /*toWorld=*/false, move) != RTNORM) return false;
    rows.push_back({size, true, true, move.x, move.y});
  }
}

}  // namespace

void GradePoint_cmd::Execute() {
  CString number;
  if (GetString(PlotText(kNumberPrompt), /*allowSpaces=*/false, number) != RTNORM) return;
  const Kroja_SizePoints_Set copies(number);
  if (!IsNumericText(number) || copies.number < 1 || copies.references.isEmpty()) {
    Say(kNoSuchPoint, number);
    return;
  }
  Kroja_Sizes_ZW sizes;
  sizes.Load();
  std::vector<GradeMoveRow> rows;
  if (!AskRows(sizes, rows) || rows.empty()) return;
  ApplyMoves(copies, rows);
}
