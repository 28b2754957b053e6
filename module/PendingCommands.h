// PendingCommands.h: the commands of the catalogue whose work is still to come, one line each.
// When a command is built, its line goes and the set's .cpp includes the command's own header instead.
#pragma once

#include "module/PendingCommand.h"

// Every command of the catalogue is built: none is pending.
