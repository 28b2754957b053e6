// cmds.h: a named group of commands as the host command stack sees it — registered, removed and
// optionally written to the demand-load registry as one group.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "module/cmd.h"

using CommandCallback = void (*)();

class cmds {
 public:
  explicit cmds(std::wstring groupName) : groupName(std::move(groupName)) {}
  virtual ~cmds() = default;
  cmds(const cmds&) = delete;
  cmds& operator=(const cmds&) = delete;

  // Removes the whole group from the host command stack; a failure status when there is no stack.
  virtual int Unregister();
  // Adds every command in order; a clash with another module's name does not stop the others.
  virtual void Register();
  // Demand-load entries: the group, then each command's names; the status of the last write.
  virtual int WriteToRegistry();

  std::wstring groupName;
  std::vector<std::pair<std::unique_ptr<cmd>, CommandCallback>> commands;

 protected:
  template <class C>
  void add() {
    commands.emplace_back(std::make_unique<C>(), &RunCommandObject<C>);
  }
};
