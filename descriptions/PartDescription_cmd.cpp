// PartDescription_cmd.cpp: everything happens in the dialog.
#include "descriptions/PartDescription_cmd.h"

#include "descriptions/PartDescription_dlg.h"

void PartDescription_cmd::Execute() { PartDescription_dlg().DoModal(); }
