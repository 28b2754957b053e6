// Exchange_cmds.h: the command set of the sibling module, group "Kroja_Exchange": pattern DXF export and
// import, PDF and plotter output, and grading a grade point from the command line.
#pragma once

#include "module/cmds.h"

class Exchange_cmds : public cmds {
 public:
  Exchange_cmds();
};
