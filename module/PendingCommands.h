// PendingCommands.h: the commands of the catalogue whose work is still to come, one line each.
// When a command is built, its line goes and the set's .cpp includes the command's own header instead.
#pragma once

#include "module/PendingCommand.h"

// Plot set.
KROJA_PENDING_COMMAND(Warehouse_Cmd, L"Kroja:Repository", L"Kroja:Magazyn", 1);
