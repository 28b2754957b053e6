// PartsSet_Cmd.cpp: everything happens in the dialog.
#include "descriptions/PartsSet_Cmd.h"

#include "descriptions/PartsSet_dlg.h"

void PartsSet_Cmd::Execute() { PartsSet_dlg().DoModal(); }
