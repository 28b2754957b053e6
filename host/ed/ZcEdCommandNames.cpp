// ZcEdCommandNames.cpp: command names for completion and for the "?" list, read from the command stack.
#include "host/ed/ZcEdCommandNames.h"

#include <algorithm>
#include <set>

#include "host/ed/ZcEdConsole.h"
#include "host/ed/ZcEdHostCommands.h"
#include "host/rx/ZcEdCommandStack.h"
#include "host/win/CString.h"

namespace {

// Polish letters fold too, as the command stack's lookup folds them.
std::wstring folded(std::wstring_view text) { return zcwinToUpper(text); }

// Names in alphabetical order without regard to case; a name that differs from another only in case is one.
struct Caseless {
  bool operator()(const std::wstring& a, const std::wstring& b) const { return folded(a) < folded(b); }
};

}  // namespace

std::vector<std::wstring> zcedCommandsStartingWith(std::wstring_view start) {
  std::set<std::wstring, Caseless> names;
  const ZcEdCommandStack* stack = zcedRegisteredCommands();
  if (!stack) return {};
  const std::wstring prefix = folded(start);
  for (const ZcEdCommand* cmd : stack->commands())
    for (const wchar_t* name : {cmd->globalName(), cmd->localName()})
      if (folded(name).starts_with(prefix)) names.insert(name);
  return {names.begin(), names.end()};
}

void zcedListCommands() {
  const ZcEdCommandStack* stack = zcedRegisteredCommands();
  if (!stack) return;
  for (const std::wstring& group : stack->groupNames()) {
    std::vector<const ZcEdCommand*> cmds = stack->commands(group.c_str());
    if (cmds.empty()) continue;
    zcutPrintf(group == kZcEdHostGroup ? L"\nCommands of the host:" : L"\nCommands of \"%ls\":", group.c_str());
    std::sort(cmds.begin(), cmds.end(), [](const ZcEdCommand* a, const ZcEdCommand* b) {
      return folded(a->localName()) < folded(b->localName());
    });
    for (const ZcEdCommand* cmd : cmds) {
      if (folded(cmd->localName()) == folded(cmd->globalName())) zcutPrintf(L"\n  %ls", cmd->localName());
      else zcutPrintf(L"\n  %ls (%ls)", cmd->localName(), cmd->globalName());
    }
  }
}
