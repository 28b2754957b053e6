// ZcEdCommandNames.h: the names of the commands as the command line offers them — completing a name typed
// in part, and the list that "?" prints of the host's commands and those of each loaded module.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The command names (global and local, as registered) that begin with `start`, without regard to case, in
// alphabetical order without repeats.
std::vector<std::wstring> zcedCommandsStartingWith(std::wstring_view start);
// Prints every group of commands with its names on the command line.
void zcedListCommands();
