// SettingsFixture.h: a private install folder and user folder for settings tests — the host environment
// variables pointing at them, the shared settings forgotten, the command line captured.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "construction/Kroja_Settings.h"
#include "grading/Kroja_Sizes_Sorters.h"
#include "host/ed/ZcEdConsole.h"
#include "host/ed/ZcEdEnv.h"
#include "host/win/CString.h"
#include "host/win/WinResources.h"
#include "toolkit/ModuleFolders.h"

// Gives each test a temporary root of its own with an install and an appdata folder, sets two
// environment variables to them and registers an in-memory table of message texts. SetUp runs
// before the test body and TearDown undoes it afterwards. The settings and size tables are shared
// between tests, so a test that rewrites an ini file must call Forget before it reads again.
// Console text gathers in out_, which tests read through output().
class SettingsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    root_ = fs::temp_directory_path() /
            ("kroja-settings-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A folder left by an earlier run with the same process id and test name would bring old ini
    // files along; a folder that does not exist is no error here.
    fs::remove_all(root_);
    fs::create_directories(root_ / "install" / "Config");
    fs::create_directories(root_ / "appdata" / "Config");
    zcedSetEnvFile(L"");
    // Clearing has to come before the two sets below, or it would wipe them.
    zcedClearEnv();
    zcedSetEnv(L"Kroja_Construction_Path", install().c_str());
    zcedSetEnv(L"Kroja_Construction_AppdataPath", appdata().c_str());
    Forget();
    resource_ = {"strings", "en", reinterpret_cast<const unsigned char*>(kTexts), std::strlen(kTexts)};
    tableHeader_ = {kZcwinResourceTableVersion, 1, &resource_};
    previousHandle_ = AfxGetResourceHandle();
    zcwinRegisterResources(handle(), &tableHeader_);
    AfxSetResourceHandle(handle());
    zcrxSetLanguage(L"en");
  }

  void TearDown() override {
    // The old handle comes back first, so the current handle does not name a table that is already
    // unregistered.
    AfxSetResourceHandle(previousHandle_);
    zcwinUnregisterResources(handle());
    Forget();
    zcedClearEnv();
    std::filesystem::remove_all(root_);
  }

  static void Forget() {
    ForgetModuleFolders();
    Kroja_Settings::ReleaseTable();
    Kroja_Sizes_Sorters::Release();
  }

  std::wstring install() const { return (root_ / "install").wstring(); }
  std::wstring appdata() const { return (root_ / "appdata").wstring(); }
  std::filesystem::path shippedIni() const { return root_ / "install" / "Config" / "Construction.ini"; }
  std::filesystem::path userIni() const { return root_ / "appdata" / "Config" / "Construction.ini"; }

  // Writes UTF-8 text as it is (no byte-order mark).
  static void writeFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
  }
  static std::string readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // The default-constructed iterator marks the end of the stream, so a file that cannot be
    // opened gives an empty string.
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  const std::wstring& output() const { return out_.text(); }
  void clearOutput() { out_.clear(); }

  // The texts the settings and size readers show.
  static constexpr const char* kTexts =
      "44000\tDamaged settings file %s: %d lines skipped.\n"
      "44006\tDamaged size file %s.\n"
      "44007\tSize file %s has over %d sizes.\n";
  HINSTANCE handle() { return reinterpret_cast<HINSTANCE>(&handleTag_); }

  std::filesystem::path root_;
  ZcwinResource resource_{};
  ZcwinResourceTable tableHeader_{};
  HINSTANCE previousHandle_ = nullptr;
  int handleTag_ = 0;
  ZcEdStringOutput out_;
  // Declared after out_, so it is destroyed first and the capture ends while its target still
  // exists.
  ZcEdOutputScope outScope_{&out_};
};
