// Exchange_cmds.cpp: the commands of the sibling module in registration order.
#include "kroja_plot/Exchange_cmds.h"

#include "kroja_plot/Export_Garment_cmd.h"
#include "kroja_plot/GradePoint_cmd.h"
#include "kroja_plot/Import_Garment_cmd.h"
#include "kroja_plot/Plot_HPGL_cmd.h"
#include "kroja_plot/Plot_PDF_cmd.h"

Exchange_cmds::Exchange_cmds() : cmds(L"Kroja_Exchange") {
  add<Export_AAMA_cmd>();
  add<Export_ASTM_cmd>();
  add<Import_Garment_cmd>();
  add<Plot_PDF_cmd>();
  add<Plot_HPGL_cmd>();
  add<GradePoint_cmd>();
}
