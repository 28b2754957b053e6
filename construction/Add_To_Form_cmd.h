// Add_To_Form_cmd.h: "Kroja:AddToForm" — one entity added to an existing piece, in every size (a clone per
// size group) or only in the group of the picked entity.
#pragma once

#include "host/db/ZcDbObjectId.h"
#include "module/cmd.h"

class Add_To_Form_cmd : public cmd {
 public:
  enum Scope { kPickedGroup = 0, kAllSizes = 1 };
  Add_To_Form_cmd() : cmd(L"Kroja:AddToForm", L"Kroja:DodajDoFormy", 1) {}
  void Execute() override;
  // Adds `entity` to the piece of `target` in the scope: 0, the piece model's status, or 374 for a piece
  // without a record or with a count below 1 in the all-sizes scope.
  int Add();

  ZcDbObjectId entity;
  ZcDbObjectId target;
  int scope = kAllSizes;

 private:
  // An entity pick whose keywords set the scope; false on Escape.
  bool Pick(unsigned promptText, ZcDbObjectId& picked);
};
