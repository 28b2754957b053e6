// Construction_cmds.cpp: the construction set, group "Kroja_Constructions": pieces, seam allowances,
// corners, markers, grading, descriptions and part sets.
#include "construction/Add_To_Form_cmd.h"
#include "construction/Corner_Cmd.h"
#include "construction/Dart_Cmd.h"
#include "construction/FullEntityMeasure_Cmd.h"
#include "construction/Kroja_Cut_Cmd.h"
#include "construction/Kroja_Form_Cmd.h"
#include "construction/Kroja_QuickForm_Cmd.h"
#include "construction/Measure_Cmd.h"
#include "construction/MultiCorner_cmd.h"
#include "construction/Notch_cmd.h"
#include "construction/PointMarker_cmd.h"
#include "construction/SmoothSpline_cmd.h"
#include "construction/SwitchPicksStyle.h"
#include "construction/SwitchShade_Cmd.h"
#include "construction/Thread_cmd.h"
#include "descriptions/PartDescription_cmd.h"
#include "descriptions/PartsSet_Cmd.h"
#include "grading/AddGradePoint_cmd.h"
#include "grading/Grade_Library_cmd.h"
#include "grading/Grades_Cmd.h"
#include "module/CommandSets.h"
#include "module/PendingCommands.h"

// Fills the set that Register later hands to the host in this same order. Each add stores one
// object, from which registration reads names and flags, together with a callback that constructs
// another object of the class for every run. State kept in a command's members therefore does not
// last from one run to the next, and each class listed needs a constructor without arguments. A
// class absent from the list is not registered by this set.
Construction_cmds::Construction_cmds() : cmds(L"Kroja_Constructions") {
  add<Notch_cmd>();
  add<SpecPoint_Cmd>();
  add<Hole_cmd>();
  add<PartDescription_cmd>();
  add<Kroja_Cut_Cmd>();
  add<SmoothSpline_cmd>();
  add<Add_To_Form_cmd>();
  add<Measure_Cmd>();
  add<FullEntityMeasure_Cmd>();
  add<PartsSet_Cmd>();
  add<Kroja_Form_Cmd>();
  add<Kroja_QuickForm_Cmd>();
  add<SwitchPicksStyle>();
  add<SwitchShade_Cmd>();
  add<Grade_Library_cmd>();
  add<Grades_Cmd>();
  add<AddGradePoint_cmd>();
  add<Dart_Cmd>();
  add<Thread_cmd>();
  add<Corner_Cmd>();
  add<MultiCorner_cmd>();
}
