// ModuleHostFixture.h: a private host session for module tests — a temporary registry, user folder and
// install folder, the command line captured — and the built module loaded through the dynamic linker.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "host/ed/ZcEdConsole.h"
#include "host/ed/ZcEdEnv.h"
#include "host/ed/ZcEdHostCommands.h"
#include "host/rx/ZcEdCommandStack.h"
#include "host/rx/ZcRxDynamicLinker.h"
#include "host/win/CString.h"
#include "host/win/WinRegistry.h"

class ModuleHostFixture : public ::testing::Test {
 protected:
  static constexpr const wchar_t* kInstallKey = L"SOFTWARE\\KALVORY\\Kroja\\2017\\Kroja";

  void SetUp() override {
    namespace fs = std::filesystem;
    root_ = fs::temp_directory_path() /
            ("kroja-module-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    fs::create_directories(root_ / "install");
    fs::create_directories(root_ / "appdata");
    ::setenv("KROJA_REGISTRY", (root_ / "registry.txt").c_str(), 1);
    zcwinSetRegistryPath((root_ / "registry.txt").wstring());
    ::setenv("KROJA_APPDATA", (root_ / "appdata").c_str(), 1);
    zcedSetEnvFile(L"");
    zcedClearEnv();
    zcedRegisterHostCommands();
    clearOutput();
  }

  void TearDown() override {
    if (loaded_) unload();
    ::unsetenv("KROJA_REGISTRY");
    ::unsetenv("KROJA_APPDATA");
    zcwinSetRegistryPath(L"");
    std::filesystem::remove_all(root_);
  }

  std::wstring installDir() const { return (root_ / "install").wstring(); }

  void setInstallPath(const std::wstring& path) {
    ASSERT_TRUE(zcwinRegSetString(HKEY_LOCAL_MACHINE, kInstallKey, L"Path", path));
  }

  // The built module, from the build's install folder.
  static std::wstring modulePath() { return zcwinFromUtf8(KROJA_MODULE_FILE); }

  void load() {
    std::wstring why;
    zcrxDynamicLinker()->setPrinter([&why](const std::wstring& text) { why += text; });
    const bool loaded = zcrxDynamicLinker()->loadModule(modulePath().c_str(), /*printit=*/true);
    zcrxDynamicLinker()->setPrinter(nullptr);
    ASSERT_TRUE(loaded) << zcwinToUtf8(why);
    loaded_ = true;
  }
  void unload() {
    zcrxDynamicLinker()->unloadModule(modulePath().c_str(), /*printit=*/false);
    loaded_ = false;
  }

  // Runs a command by either of its names, as typed.
  Zcad::ErrorStatus run(const wchar_t* name) { return stack()->executeCommand(name); }

  static ZcEdCommandStack* stack() { return zcedRegisteredCommands(); }
  static std::wstring env(const wchar_t* name) {
    std::wstring value;
    zcedGetEnv(name, value);
    return value;
  }

  // What was written since the last clearOutput. The console drops a new line that would open an
  // empty line, so a mark is written first: a leading "\n" of the code under test stays visible.
  std::wstring output() const { return out_.text().empty() ? std::wstring() : out_.text().substr(1); }
  void clearOutput() {
    out_.clear();
    zcedWrite(L"|");
  }

  std::filesystem::path root_;
  bool loaded_ = false;
  ZcEdStringOutput out_;
  ZcEdOutputScope outScope_{&out_};
};
