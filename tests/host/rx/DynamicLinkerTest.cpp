// DynamicLinkerTest.cpp: loading real .zrx files — entry-point messages, locks, embedded resources,
// commands left behind, refused and foreign modules, and a second unload.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>

#include "host/rx/ZcEdCommandStack.h"
#include "host/rx/ZcRxDynamicLinker.h"
#include "host/win/CString.h"
#include "host/win/WinResources.h"

namespace {

// Drives the process-wide dynamic linker with the test modules found under RX_TEST_MODULES and
// checks what a load or an unload leaves in the host. The fixture borrows the shared linker and
// command stack, collects the linker's messages in a string and unloads everything after each
// test, so the next one starts with no module. State kept inside a module is read by calling its
// exported functions through dlsym. The tests set that state against the registered commands, the
// printed lines and the list of loaded modules.
std::wstring modulePath(const char* variant) {
  return zcwinFromUtf8(std::string(RX_TEST_MODULES) + "/rx_test_module_" + variant + ".zrx");
}

// Goes from path to application id to module handle and gives that handle to dlsym, so the module
// must be loaded at the time of the call. The cast checks nothing: Fn has to match the exported
// signature exactly.
template <typename Fn>
Fn moduleFunction(const std::wstring& path, const char* name) {
  return reinterpret_cast<Fn>(dlsym(reinterpret_cast<void*>(zcrxGetModuleHandle(zcrxDynamicLinker()->appIdOf(path.c_str()))), name));
}

class DynamicLinker : public ::testing::Test {
 protected:
  void SetUp() override {
    // The lambda captures this fixture, while the linker outlives it; TearDown therefore has to
    // take the printer away again.
    linker->setPrinter([this](const std::wstring& line) { printed += line + L"\n"; });
  }
  void TearDown() override {
    // Unloading comes first, while the printer can still write into a living string.
    linker->unloadAll();
    linker->setPrinter(nullptr);
    // The language is shared by the whole process, and one test switches it to English.
    zcrxSetLanguage(L"pl");
  }
  ZcRxDynamicLinker* linker = zcrxDynamicLinker();
  ZcEdCommandStack* stack = zcedRegisteredCommands();
  std::wstring printed;
};

}  // namespace

TEST_F(DynamicLinker, LoadRunsTheEntryPointAndUnloadCleansUp) {
  const std::wstring path = modulePath("normal");
  ASSERT_TRUE(linker->loadModule(path.c_str(), /*printit=*/true));
  EXPECT_NE(printed.find(L"rx_test_module_normal.zrx successfully loaded."), std::wstring::npos);
  EXPECT_TRUE(zcrxAppIsLoaded(path.c_str()));
  EXPECT_TRUE(zcrxAppIsLoaded(L"RX_TEST_MODULE_NORMAL.ZRX"));  // by file name, any case
  EXPECT_FALSE(linker->isApplicationLocked(path.c_str()));
  EXPECT_TRUE(linker->isAppMDIAware(path.c_str()));
  EXPECT_EQ(moduleFunction<int (*)()>(path, "testModuleAttached")(), 1);
  EXPECT_EQ(moduleFunction<int (*)()>(path, "testModuleOwnHandleAtLoad")(), 1);
  EXPECT_EQ(AfxGetResourceHandle(), nullptr);  // restored after the load message
  EXPECT_NE(stack->lookupCmd(L"hello"), nullptr);
  EXPECT_NE(stack->lookupCmd(L"stays"), nullptr);
  EXPECT_EQ(stack->lookupCmd(L"hello")->owner(), linker->appIdOf(path.c_str()));

  // A second load of the same file is not a second module.
  EXPECT_TRUE(linker->loadModule(path.c_str(), /*printit=*/false));
  EXPECT_EQ(linker->loadedModules().size(), 1u);

  EXPECT_TRUE(linker->unloadModule(path.c_str(), /*printit=*/false));
  EXPECT_FALSE(zcrxAppIsLoaded(path.c_str()));
  // The module removes this one itself, with its TEST_GROUP, when it gets the unload message.
  EXPECT_EQ(stack->lookupCmd(L"hello"), nullptr);
  EXPECT_EQ(stack->lookupCmd(L"stays"), nullptr);  // left behind by the module, removed by the host
  EXPECT_FALSE(linker->unloadModule(path.c_str(), /*printit=*/false));  // a second unload does nothing
}

TEST_F(DynamicLinker, CommandsReadTheModulesOwnTextsInTheChosenLanguage) {
  const std::wstring path = modulePath("normal");
  ASSERT_TRUE(linker->loadModule(path.c_str(), /*printit=*/false));
  const auto lastText = moduleFunction<const wchar_t* (*)()>(path, "testModuleLastText");
  ASSERT_NE(lastText, nullptr);
  // "Witaj" here and "HELLO" below are two names of one command, so the different texts come from
  // the language alone.
  EXPECT_EQ(stack->executeCommand(L"Witaj"), Zcad::eOk);
  EXPECT_STREQ(lastText(), L"Witaj, świecie");
  zcrxSetLanguage(L"en");
  EXPECT_EQ(stack->executeCommand(L"HELLO"), Zcad::eOk);
  EXPECT_STREQ(lastText(), L"Hello, world");

  const HINSTANCE handle = zcrxGetModuleHandle(linker->appIdOf(path.c_str()));
  EXPECT_STREQ(zcwinFindString(handle, 2), nullptr);  // English table has no 2
  zcrxSetLanguage(L"pl");
  EXPECT_STREQ(zcwinFindString(handle, 2), L"Linia\tz tabulatorem");
  const unsigned char* data = nullptr;
  size_t size = 0;
  ASSERT_TRUE(zcwinFindResource(handle, L"dialogs", L"8003", &data, &size));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(data), size), "DIALOG 8003\n");

  std::wstring why;
  EXPECT_EQ(stack->executeCommand(L"fail", &why), Zcad::eGeneralError);
  EXPECT_EQ(why, L"command failed");
}

TEST_F(DynamicLinker, LockedModulesStayUntilShutdown) {
  const std::wstring path = modulePath("stay_locked");
  ASSERT_TRUE(linker->loadModule(path.c_str(), /*printit=*/false));
  // This variant is built without its unlockApplication call, so it keeps the lock it has after
  // loading.
  EXPECT_TRUE(linker->isApplicationLocked(path.c_str()));
  EXPECT_FALSE(linker->unloadModule(path.c_str(), /*printit=*/true));
  EXPECT_NE(printed.find(L"locked"), std::wstring::npos);
  EXPECT_TRUE(zcrxAppIsLoaded(path.c_str()));
  // Unlike unloadModule, this takes locked modules too.
  linker->unloadAll();
  EXPECT_FALSE(zcrxAppIsLoaded(path.c_str()));
  EXPECT_EQ(stack->lookupCmd(L"hello"), nullptr);
}

TEST_F(DynamicLinker, RefusesWhatCannotBeLoaded) {
  const struct {
    std::wstring path;
    const wchar_t* why;
  } cases[] = {
      {modulePath("refuse"), L"refused"},
      {modulePath("other_version"), L"version"},
      {L"C:\\no\\such\\Kroja_Plot.zrx", L"Unable to load"},
  };
  for (const auto& c : cases) {
    // Without clearing, a message from the previous case could satisfy the search below.
    printed.clear();
    EXPECT_FALSE(linker->loadModule(c.path.c_str(), /*printit=*/true)) << c.path;
    EXPECT_NE(printed.find(c.why), std::wstring::npos) << printed;
    EXPECT_FALSE(zcrxAppIsLoaded(c.path.c_str()));
  }
  printed.clear();
  // With printit false a failed load stays silent; only the return value tells of it.
  EXPECT_FALSE(linker->loadModule(L"/no/such.zrx", /*printit=*/false));
  EXPECT_TRUE(printed.empty());
  EXPECT_TRUE(linker->loadedModules().empty());
  EXPECT_EQ(stack->lookupCmd(L"hello"), nullptr);  // the refusing module's commands went with it
}
