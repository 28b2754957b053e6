// Plot_HPGL_cmd.cpp: the border (or Enter), the path; what lies inside the border plotted from its corner.
#include "kroja_plot/Plot_HPGL_cmd.h"

#include "exchange/HpglWriter.h"
#include "host/db/ZcDbEntity.h"
#include "kroja_plot/Exchange_Settings.h"
#include "kroja_plot/ExchangeFiles.h"
#include "kroja_plot/SheetOfEntities.h"
#include "toolkit/OpenedObject.h"
#include "toolkit/Printer.h"
#include "toolkit/SSGet.h"
#include "toolkit/ZWUserInput.h"

// Turns the drawing, or what a window over a picked border selects, into a plotter file. The
// border gives both the ids and the origin; without one the id list stays empty, which
// SheetOfEntities takes as all of model space. The sheet is built only after the path is known,
// then written in one go.
void Plot_HPGL_cmd::Execute() {
  ZWUserInput border(PlotText(45040));
  const int rc = border.SelectEntity();
  if (rc != RTENTITYPICKED && rc != 5000) return;
  ZcDbObjectIdArray inside;
  bool haveBorder = false;
  GarmentPoint corner;
  if (rc == RTENTITYPICKED) {
    ZcDbExtents box;
    {
      OpenedObject<ZcDbEntity> e(border.id, ZcDb::kForRead);
      if (!e || e->getGeomExtents(box) != Zcad::eOk) return;
    }
    const ZcGePoint3d low = box.minPoint(), high = box.maxPoint();
    SSGet window(7, &low, &high);
    if (window.Run() != 0) return;
    // The border is left out, so its own frame is not plotted and a border around nothing gives an
    // empty list.
    for (const ZcDbObjectId& id : window.ids) if (id != border.id) inside.append(id);
    haveBorder = true;
    corner = {low.x, low.y};
    // Going on with an empty list would plot the whole model space instead of an empty border.
    if (inside.isEmpty()) {
      PrintText(PlotText(45044), true);
      return;
    }
  }
  CString path;
  if (!AskPath(false, L"plt", 45042, 45041, path)) return;
  Exchange_Settings settings;
  PlotSheet sheet = SheetOfEntities(inside, settings, settings.Positive(L"ChordTolerance", 0.1));
  GarmentPoint low, high;
  if (!sheet.Extents(low, high)) {
    PrintText(PlotText(45044), true);
    return;
  }
  // With a border from (100, 50) and contents starting at (120, 60), the origin is (100, 50),
  // which keeps the 20 and 10 units of space.
  sheet.origin = haveBorder ? corner : low;
  if (!WriteWholeFile(path, WriteHpgl(sheet, settings.Positive(L"HpglUnitsPerMm", kHpglUnitsPerMm)))) {
    CString message;
    message.Format(PlotText(45009).GetString(), path.GetString());
    PrintText(message, true);
    return;
  }
  CString done;
  done.Format(PlotText(45043).GetString(), path.GetString(), static_cast<int>(sheet.paths.size()));
  PrintText(done, true);
}
