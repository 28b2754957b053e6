// Thread_cmd.h: "Kroja:Direction" — grain lines drawn one after another, each as a leader inside a piece
// and in every size of it, until Escape.
#pragma once

#include "host/db/ZcDbObjectId.h"
#include "module/cmd.h"

class Thread_cmd : public cmd {
 public:
  Thread_cmd() : cmd(L"Kroja:Direction", L"Kroja:Kierunek", 1) {}
  void Execute() override;

  ZcDbObjectIdArray drawn;  // the base leaders of this run, in order
};
