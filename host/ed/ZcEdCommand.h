// ZcEdCommand.h: the command runner. A command list (zcedCmd, zcedCommand) names a command and gives its
// answers; the answers are fed to the command's prompts in order. The pause token "\" hands one answer to
// the user (the input source beneath); once the list runs out the command goes on reading from the user.
// Commands run synchronously: the call returns when the command has ended.
#pragma once

#include <string>
#include <vector>

#include "host/db/ZcDbObjectId.h"
#include "host/rx/ZcResBuf.h"

// RTNORM when every command of the list ran and ended normally; RTCAN when one was cancelled; RTERROR for
// an empty list, an unknown command or an answer of a kind the runner cannot type (the rest is dropped).
int zcedCmd(const resbuf* list);
// The same with (type, value) pairs ended by 0 or RTNONE: RTSTR text, RTPOINT/RT3DPOINT const double*,
// RTREAL/RTANG double, RTSHORT/RTLONG int, RTENAME const int64_t*.
int zcedCommand(int type, ...);

// Runs one command by name with the answers coming from the current input source (the command line).
// RTNORM, RTCAN when the command was cancelled, RTERROR for an unknown name (reported on the command line).
int zcedRunCommand(const std::wstring& name);
// The command line: "Command:" prompts until the input runs out or QUIT; Enter repeats the last command, "?"
// lists the commands.
void zcedCommandLoop();
// Set by QUIT: the command loop ends after the current command.
void zcedRequestQuit();
bool zcedQuitRequested();
void zcedClearQuit();

// A running command marks itself cancelled (Escape at one of its prompts) or failed; the runner answers it.
void zcedSetCommandResult(int result);
// For the selection prompt of a command started at the Command: prompt with ZCRX_CMD_USEPICKSET (and
// PICKFIRST on): true with the pick-first set's members, taken once (the set is then empty); false when the
// command was not offered the set, took it already, runs inside another one, or the set is empty.
bool zcedTakeOfferedPickFirst(std::vector<ZcDbObjectId>& ids);
// Active commands, outermost first (CMDNAMES joins them with "'").
const std::vector<std::wstring>& zcedActiveCommands();

// Text for a list answer, as typed: a point "x,y,z", a number, a string as is, an entity "#HANDLE".
// False for kinds that cannot be typed.
bool zcedAnswerText(const resbuf* rb, std::wstring& text);
// The entity behind a name as "#HANDLE" (host-internal; set by the database layer).
using ZcEdEnameToText = bool (*)(const int64_t* name, std::wstring& text);
void zcedSetEnameToText(ZcEdEnameToText fn);
