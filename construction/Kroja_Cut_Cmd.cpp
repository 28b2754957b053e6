// Kroja_Cut_Cmd.cpp: "Kroja:AddCutLine".
#include "construction/Kroja_Cut_Cmd.h"

#include "construction/Kroja_Cut.h"
#include "host/win/WinCrt.h"
#include "module/LoadText.h"
#include "toolkit/DistSelector.h"
#include "toolkit/KWordSelector.h"
#include "toolkit/PreparedCommands.h"
#include "toolkit/Printer.h"
#include "toolkit/ResBuf.h"

namespace {

constexpr int kWidthPrompt = 40202;
constexpr int kWidthKeyword = 40203;
constexpr int kEdgePrompt = 40205;
constexpr int kSidePrompt = 40241;
constexpr int kSideKeyword = 40242;
constexpr int kNothingPicked = 44601;
constexpr int kNotAnEdge = 44602;
constexpr int kBadWidth = 44603;

void Regen() {
  ResBuf command;
  command.addString(L"_REGEN");
  command.RunCommand();
}

}  // namespace

// False means the prompt was left and ends the command. A width of 0.01 or less is reported but
// returns true, so the command goes on with the previous width.
bool Kroja_Cut_Cmd::AskWidth() {
  DistSelector prompt(LoadText(kWidthPrompt));
  prompt.defaultDistance = CutWidth();
  if (prompt.GetDist() != RTNORM) return false;
  if (prompt.distance <= Kroja_Cut::kSmallestWidth) PrintText(LoadText(kBadWidth), /*newLineFirst=*/true);
  else CutWidth() = prompt.distance;
  return true;
}

// Repeats until the selection returns something other than a pick, a keyword or an error, or the
// width prompt is left.
void Kroja_Cut_Cmd::Execute() {
  for (;;) {
    wchar_t width[64];
    swprintf_s(width, 64, L"%.4f", CutWidth());
    PrintText(L"\n");
    PrintText(LoadText(kWidthKeyword) + L" = " + width);
    KWordSelector selector(LoadText(kEdgePrompt));
    selector.keywords.Add(LoadText(kWidthKeyword));
    selector.keywords.Add(LoadText(kSideKeyword));
    CString keyword;
    const int rc = selector.SelectEntityOrKeyword(keyword);
    if (rc == -5005) {
      if (keyword.CompareNoCase(LoadText(kWidthKeyword)) == 0) {
        if (!AskWidth()) return;
      } else {
        ZcGePoint3d side;
        // A cancelled prompt keeps the earlier side point. Once set, it replaces the automatic
        // side for each later edge, in every size.
        if (GetPoint(nullptr, LoadText(kSidePrompt), /*toWorld=*/true, side) == RTNORM) sidePoint = side;
      }
      continue;
    }
    if (rc == RTERROR) {
      PrintText(LoadText(kNothingPicked), /*newLineFirst=*/true);
      continue;
    }
    if (rc != RTENTITYPICKED) return;
    // A new object for each edge, so no grade-point numbers or saved layers carry over from the
    // last one.
    Kroja_Cut cut;
    cut.width = CutWidth();
    cut.sidePoint = sidePoint;
    if (!cut.SetEdge(selector.id)) {
      PrintText(LoadText(kNotAnEdge), /*newLineFirst=*/true);
      continue;
    }
    UndoBegin();
    UndoMark();
    const int applied = cut.ApplyToAllSizes();
    // Reached whatever status came back, so the undo group opened above is closed before any
    // message.
    UndoEnd();
    // SetEdge can succeed with both ends at one grade point; Prepare then refuses, and the user
    // sees the same message as for a curve that is no edge.
    if (applied == Kroja_Cut::kNotReady) PrintText(LoadText(kNotAnEdge), /*newLineFirst=*/true);
    Regen();
  }
}
