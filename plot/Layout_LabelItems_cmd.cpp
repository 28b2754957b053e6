// Layout_LabelItems_cmd.cpp: one label per placed piece, at its centre.
#include "plot/Layout_LabelItems_cmd.h"

#include "plot/Layout_drawer_description.h"
#include "toolkit/Printer.h"

void Layout_LabelItems_cmd::Execute() {
  pieces = Layout_drawer::LayoutPieces();
  for (const ZcDbObjectId& piece : pieces) {
    status = Layout_drawer_description(piece).Insert();
    if (status != 0) {
      PrintText(L"Layout_LabelItems::Mark");
      PrintStatus(status);
      return;
    }
  }
}
