// Plot_cmds.cpp: the plot set, group "Kroja_Plot": layout labels, the parts repository, the overlap check.
#include "module/CommandSets.h"
#include "module/PendingCommands.h"
#include "plot/CheckIntersections_cmd.h"
#include "plot/Layout_LabelItems_cmd.h"
#include "plot/Layout_Label_Cmd.h"
#include "plot/Warehouse_Cmd.h"

Plot_cmds::Plot_cmds() : cmds(L"Kroja_Plot") {
  add<Layout_Label_Cmd>();
  add<Warehouse_Cmd>();
  add<CheckIntersections_cmd>();
  add<Layout_LabelItems_cmd>();
}
