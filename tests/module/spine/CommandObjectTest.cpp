// CommandObjectTest.cpp: command objects and sets against the host command stack — a fresh object per run,
// registration in order under both names, and what happens without a stack or with a name clash.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include <unistd.h>

#include "host/rx/ZcEdCommandStack.h"
#include "host/rx/ZcRxDictionary.h"
#include "host/rx/ZcadAppInfo.h"
#include "host/win/WinRegistry.h"
#include "module/CommandSets.h"
#include "module/cmds.h"

namespace {

// Counts its objects and keeps a value that a run changes: a stale object would show it.
class CountingCmd : public cmd {
 public:
  // The global name "Test:Licz" and the local name "Test:Count" differ, so a mix-up of the two
  // shows in the registration and registry tests.
  CountingCmd() : cmd(L"Test:Count", L"Test:Licz", 1) { ++constructed; }
  ~CountingCmd() override { ++destroyed; }
  void Execute() override {
    seenValue = value;
    value = 42;
    if (throwNext) {
      throwNext = false;
      throw std::runtime_error("run failed");
    }
  }
  int value = 0;
  // Static, since each run's object is gone before the test can look at it. The start value -1
  // keeps a run that never reached Execute from passing for one that saw 0.
  static inline int constructed = 0, destroyed = 0, seenValue = -1;
  static inline bool throwNext = false;
};

class TestSet : public cmds {
 public:
  // The order of the add calls is the order in which Register puts the commands on the stack.
  TestSet() : cmds(L"Test_Group") {
    add<CountingCmd>();
    add<SecondCmd>();
  }
  class SecondCmd : public cmd {
   public:
    SecondCmd() : cmd(L"Test:Second", L"Test:Drugi", 7) {}
    void Execute() override {}
  };
};

// The first run reads 0, sets 42 and throws, and its object must be destroyed on the way out. The
// second run reads 0 again; a kept object would show 42. That makes two built and two destroyed.
TEST(CommandObjectTest, EachRunHasAFreshObjectAlsoAfterAnException) {
  CountingCmd::constructed = CountingCmd::destroyed = 0;
  CountingCmd::throwNext = true;
  EXPECT_THROW(RunCommandObject<CountingCmd>(), std::runtime_error);
  EXPECT_EQ(CountingCmd::destroyed, 1);
  RunCommandObject<CountingCmd>();
  EXPECT_EQ(CountingCmd::seenValue, 0);
  EXPECT_EQ(CountingCmd::constructed, 2);
  EXPECT_EQ(CountingCmd::destroyed, 2);
}

TEST(CommandObjectTest, RegisterAddsInOrderWithPolishAsGlobalAndUnregisterRemovesTheGroup) {
  ZcEdCommandStack* stack = zcedRegisteredCommands();
  TestSet set;
  set.Register();
  auto registered = stack->commands(L"Test_Group");
  ASSERT_EQ(registered.size(), 2u);
  EXPECT_STREQ(registered[0]->globalName(), L"Test:Licz");
  EXPECT_STREQ(registered[0]->localName(), L"Test:Count");
  EXPECT_EQ(registered[0]->commandFlags(), 1);
  EXPECT_EQ(registered[0]->functionAddr(), &RunCommandObject<CountingCmd>);
  EXPECT_STREQ(registered[1]->globalName(), L"Test:Drugi");
  EXPECT_EQ(registered[1]->commandFlags(), 7);
  EXPECT_EQ(set.Unregister(), Zcad::eOk);
  EXPECT_TRUE(stack->commands(L"Test_Group").empty());
}

TEST(CommandObjectTest, ANameClashDoesNotStopTheOtherRegistrations) {
  ZcEdCommandStack* stack = zcedRegisteredCommands();
  auto other = [] {};
  // This entry takes the name of the set's first command beforehand, so only Test:Second can still
  // be added.
  ASSERT_EQ(stack->addCommand(L"Test_Group", L"Test:Licz", L"Test:Licz", 0, other), Zcad::eOk);
  TestSet set;
  set.Register();
  EXPECT_NE(stack->lookupCmd(L"Test:Second"), nullptr);
  EXPECT_EQ(stack->lookupCmd(L"Test:Licz")->functionAddr(), static_cast<ZcRxFunctionPtr>(other));
  // Removing the whole group by name clears the foreign entry along with Test:Second, as the stack
  // is shared with the tests that follow.
  stack->removeGroup(L"Test_Group");
}

TEST(CommandObjectTest, WithoutACommandStackNothingIsRegisteredAndUnregisterFails) {
  ZcRxDictionary* registry = zcrxSysRegistry();
  // remove hands back the stack without destroying it; the pointer is kept because later tests
  // need the same stack back in the registry.
  ZcRxObject* stack = registry->remove(ZCRX_COMMAND_STACK);
  ASSERT_NE(stack, nullptr);
  {
    // The inner block ends the set's life while the stack is still out, so its destructor runs
    // without one too.
    TestSet set;
    set.Register();
    EXPECT_NE(set.Unregister(), Zcad::eOk);
  }
  registry->atPut(ZCRX_COMMAND_STACK, stack);
  EXPECT_TRUE(zcedRegisteredCommands()->commands(L"Test_Group").empty());
}

// A stack entry of the wrong class is treated as no stack.
TEST(CommandObjectTest, AStackEntryOfAnotherClassIsNotUsed) {
  ZcRxDictionary* registry = zcrxSysRegistry();
  ZcRxObject* stack = registry->remove(ZCRX_COMMAND_STACK);
  ZcRxDictionary impostor;
  registry->atPut(ZCRX_COMMAND_STACK, &impostor);
  TestSet set;
  set.Register();
  EXPECT_NE(set.Unregister(), Zcad::eOk);
  // The impostor lives only as long as this test, so the real stack must replace it before the
  // function returns.
  registry->atPut(ZCRX_COMMAND_STACK, stack);
}

TEST(CommandObjectTest, WriteToRegistryWritesTheGroupAndEveryCommandsNames) {
  const auto file = std::filesystem::temp_directory_path() / ("kroja-appinfo-" + std::to_string(::getpid()) + ".txt");
  ::setenv("KROJA_REGISTRY", file.c_str(), 1);
  zcwinSetRegistryPath(file.wstring());
  TestSet set;
  EXPECT_EQ(set.WriteToRegistry(), ZcadApp::eOk);
  ZcadAppInfo info;
  info.setAppName(L"Test_Group");
  // The key is computed from the group name as ZcadAppInfo does it, not spelt out. Below it,
  // Groups maps the group to itself and Commands maps each English name to its Polish one.
  const std::wstring key = info.registryKey();
  EXPECT_EQ(zcwinRegGetString(HKEY_CURRENT_USER, key + L"\\Groups", L"Test_Group"), L"Test_Group");
  EXPECT_EQ(zcwinRegGetString(HKEY_CURRENT_USER, key + L"\\Commands", L"Test:Count"), L"Test:Licz");
  EXPECT_EQ(zcwinRegGetString(HKEY_CURRENT_USER, key + L"\\Commands", L"Test:Second"), L"Test:Drugi");
  ::unsetenv("KROJA_REGISTRY");
  zcwinSetRegistryPath(L"");
  std::filesystem::remove(file);
}

}  // namespace
