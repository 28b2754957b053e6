// Layout_LabelItems_cmd.h: "Kroja:Layout:LabelItems" — every placed piece of the layout labelled with its
// model, piece name, size and material.
#pragma once

#include "host/db/ZcDbObjectId.h"
#include "module/cmd.h"

class Layout_LabelItems_cmd : public cmd {
 public:
  Layout_LabelItems_cmd() : cmd(L"Kroja:Layout:LabelItems", L"Kroja:Układ:OpiszElementy", 1) {}
  // Labels the pieces in order and stops at the first that fails (the labels made so far stay).
  void Execute() override;

  ZcDbObjectIdArray pieces = ZcDbObjectIdArray(0, 8);
  int status = 0;
};
