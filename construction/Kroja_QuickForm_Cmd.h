// Kroja_QuickForm_Cmd.h: "Kroja:FormBoundary" — a pattern piece from the boundary around points picked
// inside closed areas (the areas of all picks united), then the same steps as "Kroja:Form".
#pragma once

#include <optional>

#include "construction/Kroja_Form_Cmd.h"
#include "host/db/ZcDbObjectId.h"
#include "host/ge/ZcGePoint3d.h"
#include "host/ge/ZcGeRegion.h"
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
  // Traces the area around the point and unites it with the areas before: 0, or 130 when there is no
  // closed area there.
  int AddArea(const ZcGePoint3d& seed);
  // The accumulated region turned into curves of model space, collected in `curves`.
  void ExplodeAccumulated();

  ZcGeRegion united;         // the areas picked so far
  ZcDbObjectId accumulated;  // the region showing them
};

// The smallest closed area of model-space curves around the point (islands left out): 0, or 130 when the
// point lies in no closed area.
int TraceRegionAround(const ZcGePoint3d& seed, ZcGeRegion& region);
