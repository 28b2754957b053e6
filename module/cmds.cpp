// cmds.cpp: registering, removing and demand-load writing of a command group on the host command stack.
#include "module/cmds.h"

#include "host/rx/ZcEdCommandStack.h"
#include "host/rx/ZcRxDictionary.h"
#include "host/rx/ZcadAppInfo.h"
#include "host/rx/ZcadErrorStatus.h"

namespace {

// The host command stack, or null when the registry has none of the expected class.
ZcEdCommandStack* CommandStack() {
  ZcRxObject* entry = zcrxSysRegistry()->at(ZCRX_COMMAND_STACK);
  if (!entry || !entry->isKindOf(ZcEdCommandStack::desc())) return nullptr;
  return static_cast<ZcEdCommandStack*>(entry);
}

}  // namespace

void cmds::Register() {
  for (const auto& [command, callback] : commands) {
    ZcEdCommandStack* stack = CommandStack();
    if (!stack) continue;
    stack->addCommand(groupName.c_str(), command->polishName.c_str(), command->englishName.c_str(),
                      command->flags, callback, /*uiContext=*/nullptr, /*functionCode=*/-1,
                      /*resource=*/nullptr, /*commandOut=*/nullptr);
  }
}

int cmds::Unregister() {
  ZcEdCommandStack* stack = CommandStack();
  if (!stack) return Zcad::eNullObjectPointer;
  return stack->removeGroup(groupName.c_str());
}

int cmds::WriteToRegistry() {
  ZcadAppInfo info;
  info.setAppName(groupName.c_str());
  int status = info.writeGroupNameToRegistry(groupName.c_str());
  for (const auto& [command, callback] : commands) {
    status = info.writeCommandNameToRegistry(command->englishName.c_str(), command->polishName.c_str());
  }
  return status;
}
