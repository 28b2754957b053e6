// Layout_Label_Cmd.cpp: everything happens in the dialog.
#include "plot/Layout_Label_Cmd.h"

#include "plot/Layout_Label_dlg.h"

void Layout_Label_Cmd::Execute() { Layout_Label_dlg().DoModal(); }
