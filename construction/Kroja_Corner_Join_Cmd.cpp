// Kroja_Corner_Join_Cmd.cpp: picking the curves of each corner shape and running its join.
#include "construction/Kroja_Corner_Join_Cmd.h"

#include "construction/Kroja_Corner_Factory.h"
#include "construction/Kroja_Corner_Join_ExtendBothSeam.h"
#include "construction/Kroja_Form.h"
#include "construction/Kroja_Part.h"
#include "module/LoadText.h"
#include "toolkit/Extents.h"
#include "toolkit/PreparedCommands.h"
#include "toolkit/ResBuf.h"
#include "toolkit/UI_Curve.h"

namespace {

// Pairs the picking of each corner shape with the join that builds it. MakeCornerJoinCmd hands a
// new join to the matching command, Pick writes the chosen ids straight into that join, and Run
// then zooms and joins using those ids, so picking has to succeed first.
constexpr int kOutlinePrompt = 40205;
constexpr int kFirstCutPrompt = 40208;
constexpr int kSecondCutPrompt = 40210;
constexpr const wchar_t* kViewName = L"Kroja_Corner_Join_Cmd";
constexpr double kZoomMargin = 20.0;

// The box is taken by value, so the margin grows only this copy; an invalid box leaves the view
// alone.
void ZoomTo(ZcDbExtents box) {
  if (!box.isValid()) return;
  GrowExtents(box, kZoomMargin);
  ZoomWindowWorld(box.minPoint(), box.maxPoint());
}

}  // namespace

void RegenDrawing() {
  ResBuf command;
  command.addString(L"_REGEN");
  command.RunCommand();
}

// Stops at the first cancelled pick. Ids picked before it stay written in the join, so after RTCAN
// the join may be half filled.
int Kroja_Corner_Join_Cmd::PickCurves(const std::vector<std::pair<int, ZcDbObjectId*>>& wanted) {
  std::vector<UI_Curve> picked(wanted.size());
  bool all = true;
  for (size_t i = 0; i < wanted.size() && all; ++i) {
    all = picked[i].Pick(LoadText(wanted[i].first));
    if (!all) break;
    *wanted[i].second = picked[i].GetId();
    picked[i].Highlight(true);
  }
  // Runs after a cancel too; entries never picked are still empty and are skipped.
  for (UI_Curve& curve : picked)
    if (!curve.isEmpty()) curve.Highlight(false);
  return all ? 0 : RTCAN;
}

int Kroja_Corner_Join_Cmd::Pick() {
  return PickCurves({{kOutlinePrompt, &join->outline}, {kFirstCutPrompt, &join->first},
                     {kSecondCutPrompt, &join->second}});
}

int Kroja_Corner_Join_ExtendBothCut_Cmd::Pick() {
  return PickCurves({{kFirstCutPrompt, &join->first}, {kSecondCutPrompt, &join->second}});
}

int Kroja_Corner_Join_ExtendBothSeam_Cmd::Pick() {
  // The cast holds only because MakeCornerJoinCmd pairs this command with that join type.
  auto& both = static_cast<Kroja_Corner_Join_ExtendBothSeam&>(*join);
  return PickCurves({{kOutlinePrompt, &both.secondOutline}, {kOutlinePrompt, &join->outline},
                     {kFirstCutPrompt, &join->first}, {kSecondCutPrompt, &join->second}});
}

int Kroja_Corner_Join_Cmd::Run() {
  SaveView(kViewName);
  const Kroja_Part_Drawer piece(join->first);
  Kroja_Form form;
  if (!piece.name.IsEmpty() && piece.count > 0 && form.FromEntity(join->first) == 0) {
    ZcDbExtents box;
    form.Extents(box);
    ZoomTo(box);
  }
  // A nonzero status only skips the closer zoom; Join still runs and reports its own.
  if (join->Validate() == 0) {
    ZcDbExtents box;
    for (const ZcDbObjectId& id : {join->outline, join->first, join->second}) {
      const ZcDbExtents one = EntityExtents(id);
      if (one.isValid()) box.addExt(one);
    }
    ZoomTo(box);
  }
  // The status is held so that the view is restored after a failed join as well.
  const int rc = join->Join();
  RestoreView(kViewName);
  return rc;
}

std::unique_ptr<Kroja_Corner_Join_Cmd> MakeCornerJoinCmd(int kind) {
  std::unique_ptr<Kroja_Corner> join = MakeCornerJoin(kind);
  if (!join) return nullptr;
  switch (kind) {
    case CornerKind::kExtendBothCut: return std::make_unique<Kroja_Corner_Join_ExtendBothCut_Cmd>(std::move(join));
    case CornerKind::kExtendOneSeam: return std::make_unique<Kroja_Corner_Join_ExtendOneSeam_Cmd>(std::move(join));
    case CornerKind::kExtendBothSeam: return std::make_unique<Kroja_Corner_Join_ExtendBothSeam_Cmd>(std::move(join));
    case CornerKind::kByMirrors: return std::make_unique<Kroja_Corner_Join_ByMirrors_Cmd>(std::move(join));
    // Only kinds 3 and 4 get here, since an unknown kind already returned null above.
    default: return std::make_unique<Kroja_Corner_Join_Angle_Cmd>(std::move(join));
  }
}
