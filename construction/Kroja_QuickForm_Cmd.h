// Kroja_QuickForm_Cmd.h: "Kroja:FormBoundary" — a pattern piece from the boundary around points picked
// inside closed areas (the areas of all picks united), then the same steps as "Kroja:Form".
#pragma once

#include <optional>

#include "construction/Kroja_Form_Cmd.h"
#include "host/db/ZcDbObjectId.h"
#include "host/ge/ZcGePoint3d.h"
#include "host/rx/ZcadErrorStatus.h"
#include "toolkit/HostStateGuards.h"

class Kroja_QuickForm_Cmd : public Kroja_Form_Cmd {
 public:
  Kroja_QuickForm_Cmd() : Kroja_Form_Cmd(L"Kroja:FormBoundary", L"Kroja:SzybkaForma") {}
  // Runs with a shaded view (mode 6) and no object snap; the guards put both back when the object goes.
  void Execute() override;

  // Armed when the run starts, not at construction: the command set keeps an object of every command for
  // its names, which must not touch the view or OSMODE.
  std::optional<Shademode> shade;
  std::optional<OSNAP> osnap;

 private:
  // The tracing status when the picked point lies in no closed area.
  static constexpr int kNoClosedArea = Zcad::eNotApplicable;

  // Traces the area around the point (as regions of the drawing) and unites it into the accumulated
  // region: 0, the tracing status (kNoClosedArea), or the first failure to make or unite a region.
  int AddArea(const ZcGePoint3d& seed);
  // The accumulated region turned into curves of model space, collected in `curves`; the region goes.
  void ExplodeAccumulated();

  ZcDbObjectId accumulated;  // the region of the areas picked so far
};
