// cmd.h: the base of every command object — its two host names, its host flags and Execute.
// A command object lives for one run: the host callback constructs it, runs it and destroys it.
#pragma once

#include <string>

class cmd {
 public:
  cmd(std::wstring englishName, std::wstring polishName, int flags)
      : englishName(std::move(englishName)), polishName(std::move(polishName)), flags(flags) {}
  virtual ~cmd() = default;
  // The whole interactive command.
  virtual void Execute() = 0;

  std::wstring englishName;
  std::wstring polishName;
  int flags;
};

// The host callback of command class C: a fresh object per run, destroyed also when an exception passes.
template <class C>
void RunCommandObject() {
  C command;
  command.Execute();
}
