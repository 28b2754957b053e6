// Warehouse_Cmd.cpp: everything happens in the dialog.
#include "plot/Warehouse_Cmd.h"

#include "plot/Warehouse_dlg.h"

void Warehouse_Cmd::Execute() { Warehouse_dlg().DoModal(); }
