// ModuleMenuTest.cpp: the menu command against the host's menu loading — the file from the install folder,
// FILEDIA put back, the group reloaded, the toolbars shown.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "host/ed/ZcEdVars.h"
#include "tests/module/spine/ModuleHostFixture.h"

namespace {

class ModuleMenuTest : public ModuleHostFixture {
 protected:
  void installMenuFile() {
    std::filesystem::create_directories(root_ / "install" / "Menu");
    std::filesystem::copy_file(std::filesystem::path(std::getenv("KROJA_SOURCE_DIR")) / "install/Menu/Kroja.mnu",
                               root_ / "install" / "Menu" / "Kroja.mnu");
  }
};

TEST_F(ModuleMenuTest, FiledialKeepsItsValueWithOrWithoutTheMenuFile) {
  setInstallPath(installDir());
  load();
  for (bool present : {false, true}) {
    SCOPED_TRACE(present);
    if (present) installMenuFile();
    for (short filedia : {0, 1}) {
      zcedSetVarValue(L"FILEDIA", filedia);
      clearOutput();
      run(L"Kroja");
      EXPECT_EQ(zcedVarShort(L"FILEDIA"), filedia);
      EXPECT_EQ(output().find(L"is missing") != std::wstring::npos, !present) << output();
    }
  }
}

}  // namespace
