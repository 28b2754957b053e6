// ModuleTextFixture.h: a test's own small string table made the current resources, and the command line
// captured, so module classes can be run in the test process.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "host/ed/ZcEdConsole.h"
#include "host/win/WinResources.h"

class ModuleTextFixture : public ::testing::Test {
 protected:
  // "NUMBER<TAB>TEXT" lines in the shipped format.
  explicit ModuleTextFixture(std::string table = kDefaultTable) : table_(std::move(table)) {}

  void SetUp() override {
    resource_ = {"strings", "pl", reinterpret_cast<const unsigned char*>(table_.data()), table_.size()};
    tableHeader_ = {kZcwinResourceTableVersion, 1, &resource_};
    previous_ = AfxGetResourceHandle();
    zcwinRegisterResources(handle(), &tableHeader_);
    AfxSetResourceHandle(handle());
    zcrxSetLanguage(L"pl");
    clearOutput();
  }
  void TearDown() override {
    AfxSetResourceHandle(previous_);
    zcwinUnregisterResources(handle());
  }

  HINSTANCE handle() { return reinterpret_cast<HINSTANCE>(&handleTag_); }
  // What was written since the last clearOutput. The console drops a new line that would open an
  // empty line, so a mark is written first: a leading "\n" of the code under test stays visible.
  std::wstring output() const { return out_.text().empty() ? std::wstring() : out_.text().substr(1); }
  void clearOutput() {
    out_.clear();
    zcedWrite(L"|");
  }

  static constexpr const char* kDefaultTable =
      "42000\tSprawdź ustawienia.\n"
      "42001\tNie można otworzyć %s. %s\n"
      "42002\tModuł %s nie jest zainstalowany.\n"
      "42003\tBrak bloku %s.\n"
      "42011\tNie wybrano elementów.\n"
      "42102\tZła nazwa: %s\n";

 private:
  std::string table_;
  ZcwinResource resource_{};
  ZcwinResourceTable tableHeader_{};
  HINSTANCE previous_ = nullptr;
  int handleTag_ = 0;
  ZcEdStringOutput out_;
  ZcEdOutputScope outScope_{&out_};
};
