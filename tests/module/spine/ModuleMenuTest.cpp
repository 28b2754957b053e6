// ModuleMenuTest.cpp: the menu command against the host's menu loading — the file from the install folder,
// FILEDIA put back, the group reloaded, the toolbars shown.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "host/ed/ZcEdMenu.h"
#include "host/ed/ZcEdVars.h"
#include "tests/module/spine/ModuleHostFixture.h"

namespace {

// Runs the Kroja command against real menu files and checks the host's list of menu groups, the
// toolbars shown and the system variables afterwards. The menu file is copied into the private
// install folder, whose path must be in the registry before the command first looks for it. Menu
// groups belong to the host and outlive the module, so TearDown clears them before the base
// fixture unloads it.
class ModuleMenuTest : public ModuleHostFixture {
 protected:
  // Can be called once per test: copy_file throws if the target is already there.
  void installMenuFile() {
    std::filesystem::create_directories(root_ / "install" / "Menu");
    std::filesystem::copy_file(KROJA_MENU_SOURCE,
                               root_ / "install" / "Menu" / "Kroja.mnu");
  }
  void TearDown() override {
    zcedUnloadAllMenuGroups();
    ModuleHostFixture::TearDown();
  }
  // Looked up anew at each use, because a run of the command can replace the group.
  static const ZcEdMenuGroup* group() {
    for (const ZcEdMenuGroup& g : zcedMenuGroups())
      if (g.name == L"Kroja_Kroja") return &g;
    return nullptr;
  }
};

const std::vector<std::wstring> kToolbars = {L"Kroja", L"Kroja_Plot", L"Corners", L"MultiCorners"};

TEST_F(ModuleMenuTest, LoadsTheMenuGroupAndShowsTheFourToolbars) {
  setInstallPath(installDir());
  installMenuFile();
  load();
  clearOutput();
  EXPECT_EQ(run(L"Kroja"), Zcad::eOk);
  ASSERT_NE(group(), nullptr);
  EXPECT_EQ(group()->toolbars, kToolbars);
  EXPECT_EQ(group()->shown, kToolbars);
  EXPECT_EQ(output().find(L"is missing"), std::wstring::npos) << output();
}

// A group loaded from an older file is replaced: the command unloads it before loading the file again.
TEST_F(ModuleMenuTest, ALoadedGroupIsReloadedFromTheFile) {
  setInstallPath(installDir());
  installMenuFile();
  const auto old = root_ / "old.mnu";
  // The temporary stream is closed at the end of this statement, so the file is complete before
  // the host reads it.
  std::ofstream(old) << "***MENUGROUP=Kroja_Kroja\n***TOOLBARS\n**Old\n";
  ASSERT_EQ(zcedLoadMenuFile(old.wstring().c_str()), Zcad::eOk);
  load();
  run(L"Kroja");
  ASSERT_NE(group(), nullptr);
  EXPECT_EQ(group()->toolbars, kToolbars);
  run(L"Kroja");
  // A second run must replace the group, not add another of the same name.
  EXPECT_EQ(zcedMenuGroups().size(), 1u);
  EXPECT_EQ(group()->toolbars, kToolbars);
}

TEST_F(ModuleMenuTest, FiledialogAndEchoKeepTheirValuesWithOrWithoutTheMenuFile) {
  setInstallPath(installDir());
  load();
  // The order matters: once installed, the menu file stays, so the case without it has to come
  // first.
  for (bool present : {false, true}) {
    SCOPED_TRACE(present);
    if (present) installMenuFile();
    for (short filedia : {0, 1}) {
      zcedSetVarValue(L"FILEDIA", filedia);
      // CMDECHO gets the opposite of FILEDIA, so a value put back into the wrong variable would
      // show.
      zcedSetVarValue(L"CMDECHO", static_cast<short>(1 - filedia));
      clearOutput();
      run(L"Kroja");
      EXPECT_EQ(zcedVarShort(L"FILEDIA"), filedia);
      EXPECT_EQ(zcedVarShort(L"CMDECHO"), 1 - filedia);
      EXPECT_EQ(output().find(L"is missing") != std::wstring::npos, !present) << output();
    }
  }
}

}  // namespace
