// PendingCommand.h: a command whose work is not in this build yet — it says so in one line and does nothing.
// Each such command is a real class with its own names and flags, so the catalogue is complete today.
#pragma once

#include "module/cmd.h"

class PendingCommand : public cmd {
 public:
  using cmd::cmd;
  void Execute() override;
};

// Declares command class NAME with its English name, Polish name and flags, run as a pending command.
#define KROJA_PENDING_COMMAND(NAME, ENGLISH, POLISH, FLAGS)  \
  class NAME : public PendingCommand {                       \
   public:                                                   \
    NAME() : PendingCommand(ENGLISH, POLISH, FLAGS) {}       \
  }
