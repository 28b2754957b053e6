// CommandSets.h: the module's three command sets — module, construction and plot — in registration order.
// Each set only fills its group name and its commands; registering and removing is the base's work.
#pragma once

#include "module/cmds.h"

class ModuleKroja_cmds : public cmds {
 public:
  ModuleKroja_cmds();
};

class Construction_cmds : public cmds {
 public:
  Construction_cmds();
};

class Plot_cmds : public cmds {
 public:
  Plot_cmds();
};
