// Corner_Cmd.cpp: "Kroja:Corner".
#include "construction/Corner_Cmd.h"

#include <vector>

#include "construction/Kroja_Corner_Join_Angle.h"
#include "construction/Kroja_Corner_Join_ExtendBothCut.h"
#include "construction/Kroja_Corner_Join_ExtendBothSeam.h"
#include "construction/Kroja_Corner_Join_ExtendOneSeam.h"
#include "module/LoadText.h"
#include "toolkit/KWordSelector.h"
#include "toolkit/PreparedCommands.h"
#include "toolkit/Printer.h"
#include "toolkit/ResBuf.h"
#include "toolkit/UI_Curve.h"

namespace {

constexpr int kKindPrompt = 40212;
constexpr int kOutlinePrompt = 40205;
constexpr int kFirstCutPrompt = 40208;
constexpr int kSecondCutPrompt = 40210;
constexpr int kShapeMissing = 44604;

// Picks the curves in order, each highlighted until all are picked; false on Escape.
bool PickCurves(const std::vector<std::pair<int, ZcDbObjectId*>>& wanted) {
  std::vector<UI_Curve> picked(wanted.size());
  bool all = true;
  for (size_t i = 0; i < wanted.size() && all; ++i) {
    all = picked[i].Pick(LoadText(wanted[i].first));
    if (!all) break;
    *wanted[i].second = picked[i].GetId();
    picked[i].Highlight(true);
  }
  for (UI_Curve& curve : picked)
    if (!curve.isEmpty()) curve.Highlight(false);
  return all;
}

void Regen() {
  ResBuf command;
  command.addString(L"_REGEN");
  command.RunCommand();
}

}  // namespace

std::unique_ptr<Kroja_Corner> Corner_Cmd::MakeJoin(int kind) {
  switch (kind) {
    case 0: return std::make_unique<Kroja_Corner_Join_ExtendBothCut>();
    case 1: return std::make_unique<Kroja_Corner_Join_ExtendOneSeam>();
    case 2: return std::make_unique<Kroja_Corner_Join_ExtendBothSeam>();
    case 3: return std::make_unique<Kroja_Corner_Join_Angle>(90);
    case 4: return std::make_unique<Kroja_Corner_Join_Angle>(45);
    default: return nullptr;
  }
}

void Corner_Cmd::Execute() {
  KWordSelector kinds(LoadText(kKindPrompt));
  for (const wchar_t* k : {L"1", L"2", L"3", L"4", L"5", L"6"}) kinds.keywords.Add(k);
  if (kinds.GetKeyword() != RTNORM) return;
  const int kind = kinds.answer.GetString()[0] - L'1';
  std::unique_ptr<Kroja_Corner> join = MakeJoin(kind);
  if (!join) {
    PrintText(LoadText(kShapeMissing), /*newLineFirst=*/true);
    return;
  }
  std::vector<std::pair<int, ZcDbObjectId*>> wanted;
  if (auto* both = dynamic_cast<Kroja_Corner_Join_ExtendBothSeam*>(join.get()))
    wanted.push_back({kOutlinePrompt, &both->secondOutline});
  if (kind != 0) wanted.push_back({kOutlinePrompt, &join->outline});
  wanted.push_back({kFirstCutPrompt, &join->first});
  wanted.push_back({kSecondCutPrompt, &join->second});
  if (!PickCurves(wanted)) return;
  UndoBegin();
  UndoMark();
  const int rc = join->Join();
  UndoEnd();
  if (rc != 0) PrintStatus(rc);
  Regen();
}
