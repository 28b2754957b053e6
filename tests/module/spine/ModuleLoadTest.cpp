// ModuleLoadTest.cpp: the built module as the host sees it — what loading registers and publishes, what
// unloading leaves, and how its commands answer when run by name.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/win/WinResources.h"
#include "tests/module/spine/ModuleHostFixture.h"

namespace {

// Loads the built module through the host's dynamic linker and compares what appears on the
// command stack, in the environment and on the command line with fixed expectations. The catalogue
// table is the reference for names, groups, order and flags. Every test calls load() itself, after
// setting whatever registry entry or profile folder the load should find, and the fixture unloads
// the module at the end. Messages that the linker would not send are passed straight to the
// module's entry point, so the linker's own record of what is loaded stays as it was.
struct CatalogueEntry {
  const wchar_t* group;
  const wchar_t* polish;  // the host's global name
  const wchar_t* english; // the host's local name
  int flags;
};

// The published command names, in registration order.
const CatalogueEntry kCatalogue[] = {
    {L"Kroja", L"Kroja", L"Kroja", 1},
    {L"Kroja", L"Kroja:About", L"Kroja:About", 1},
    {L"Kroja_Constructions", L"Kroja:Nacinek", L"Kroja:Notch", 7},
    {L"Kroja_Constructions", L"Kroja:PunktSpecialny", L"Kroja:SpecialPoint", 1},
    {L"Kroja_Constructions", L"Kroja:Dziurka", L"Kroja:Hole", 1},
    {L"Kroja_Constructions", L"Kroja:Opis", L"Kroja:Description", 1},
    {L"Kroja_Constructions", L"Kroja:DodatekNaSzew", L"Kroja:AddCutLine", 1},
    {L"Kroja_Constructions", L"Kroja:WygładźSplajn", L"Kroja:SmoothSpline", 7},
    {L"Kroja_Constructions", L"Kroja:DodajDoFormy", L"Kroja:AddToForm", 1},
    {L"Kroja_Constructions", L"Kroja:Miarka", L"Kroja:Measure", 2},
    {L"Kroja_Constructions", L"Kroja:MiarkaElementu", L"Kroja:MeasureEntity", 2},
    {L"Kroja_Constructions", L"Kroja:KompletowanieInformacji", L"Kroja:FormSet", 1},
    {L"Kroja_Constructions", L"Kroja:Forma", L"Kroja:Form", 1},
    {L"Kroja_Constructions", L"Kroja:SzybkaForma", L"Kroja:FormBoundary", 1},
    {L"Kroja_Constructions", L"Kroja:Zmien:Zaznaczanie", L"Kroja:Switch:GroupSelection", 1},
    {L"Kroja_Constructions", L"Kroja:Zmien:Wyswietlanie", L"Kroja:Switch:Solid", 1},
    {L"Kroja_Constructions", L"Kroja:RegułyStopniowania", L"Kroja:Grading:Rule", 1},
    {L"Kroja_Constructions", L"Kroja:Stopniowanie", L"Kroja:Grades", 1},
    {L"Kroja_Constructions", L"Kroja:DodajPunkt", L"Kroja:AddPoint", 1},
    {L"Kroja_Constructions", L"Kroja:Zaszewka", L"Kroja:Dart", 1},
    {L"Kroja_Constructions", L"Kroja:Kierunek", L"Kroja:Direction", 1},
    {L"Kroja_Constructions", L"Kroja:PołączRóg", L"Kroja:Corner", 1},
    {L"Kroja_Constructions", L"Kroja:PołączRogi", L"Kroja:MultiCorner", 1},
    {L"Kroja_Plot", L"Kroja:Układ:Opisz", L"Kroja:Layout:Label", 1},
    {L"Kroja_Plot", L"Kroja:Magazyn", L"Kroja:Repository", 1},
    {L"Kroja_Plot", L"Kroja:Układ:SprawdźNałożenia", L"Kroja:Layout:CheckIntersections", 1},
    {L"Kroja_Plot", L"Kroja:Układ:OpiszElementy", L"Kroja:Layout:LabelItems", 1},
};

// The groups stand in the same order as in the catalogue, because the load test gathers commands
// group by group and compares them row by row.
const wchar_t* const kGroups[] = {L"Kroja", L"Kroja_Constructions", L"Kroja_Plot"};
const std::wstring kAboutLine = L"\nKroja Module: Kroja Version: 2017.0.3 released: Jan 31 2017 . ";

// Counts only the module's three groups, so the host's own commands don't affect the result.
int ModuleCommandCount() {
  int count = 0;
  for (const wchar_t* group : kGroups) count += static_cast<int>(zcedRegisteredCommands()->commands(group).size());
  return count;
}

class ModuleLoadTest : public ModuleHostFixture {
 protected:
  // The module's entry point, for messages the dynamic linker never sends on its own.
  int sendMessage(int message) {
    // RTLD_NOLOAD gives a handle only if the module is already in the process, so load() has to
    // come first. The handle counts as one more reference; the dlclose below gives it back and the
    // module stays loaded.
    void* handle = dlopen(zcwinToUtf8(modulePath()).c_str(), RTLD_NOW | RTLD_NOLOAD);
    EXPECT_NE(handle, nullptr);
    auto entry = reinterpret_cast<int (*)(int, void*)>(dlsym(handle, "zcrxEntryPoint"));
    EXPECT_NE(entry, nullptr);
    // The entry point gets the id under which the linker knows the module, just as in a message
    // from the host.
    int answer = entry(message, zcrxDynamicLinker()->appIdOf(modulePath().c_str()));
    dlclose(handle);
    return answer;
  }
};

TEST_F(ModuleLoadTest, LoadRegistersTheCatalogueInThreeGroups) {
  setInstallPath(installDir());
  load();
  std::vector<CatalogueEntry> registered;
  for (const wchar_t* group : kGroups) {
    for (const ZcEdCommand* command : stack()->commands(group)) {
      registered.push_back({group, command->globalName(), command->localName(), command->commandFlags()});
    }
  }
  // This has to be an ASSERT: the loop below indexes the catalogue by the registered count and
  // would run past its end if there were more commands than rows.
  ASSERT_EQ(registered.size(), std::size(kCatalogue));
  for (size_t i = 0; i < registered.size(); ++i) {
    SCOPED_TRACE(kCatalogue[i].english);
    EXPECT_STREQ(registered[i].group, kCatalogue[i].group);
    EXPECT_STREQ(registered[i].polish, kCatalogue[i].polish);
    EXPECT_STREQ(registered[i].english, kCatalogue[i].english);
    EXPECT_EQ(registered[i].flags, kCatalogue[i].flags);
  }
}

TEST_F(ModuleLoadTest, EitherNameFindsTheSameCommandOfItsOwnGroup) {
  load();
  for (const CatalogueEntry& entry : kCatalogue) {
    SCOPED_TRACE(entry.english);
    // Both lookups must give the same pointer, so the two names lead to one stack entry and not to
    // two equal ones.
    const ZcEdCommand* byPolish = stack()->lookupCmd(entry.polish);
    ASSERT_NE(byPolish, nullptr);
    EXPECT_EQ(stack()->lookupCmd(entry.english), byPolish);
    EXPECT_STREQ(byPolish->groupName(), entry.group);
    EXPECT_NE(byPolish->functionAddr(), nullptr);
  }
  // Each command has its own callback.
  std::vector<ZcRxFunctionPtr> callbacks;
  for (const CatalogueEntry& entry : kCatalogue) callbacks.push_back(stack()->lookupCmd(entry.polish)->functionAddr());
  // Sorting brings equal addresses together, so a callback shared by two commands would show as a
  // pair of neighbours; reaching the end means there is none.
  std::sort(callbacks.begin(), callbacks.end());
  EXPECT_EQ(std::adjacent_find(callbacks.begin(), callbacks.end()), callbacks.end());
}

// The version line is the first thing the module prints, before any of its commands exists.
TEST_F(ModuleLoadTest, LoadPrintsTheVersionLineFirst) {
  struct Probe : ZcEdOutputSink {
    std::wstring text;
    // -1 means that nothing has been written yet. The first write replaces it with the command
    // count at that moment, and later writes only add their text, so 0 shows that the line came
    // before any registration.
    int commandsAtFirstWrite = -1;
    void write(std::wstring_view piece) override {
      if (commandsAtFirstWrite < 0) commandsAtFirstWrite = ModuleCommandCount();
      text.append(piece);
    }
  } probe;
  {
    ZcEdOutputScope scope(&probe);
    load();
  }
  EXPECT_EQ(probe.commandsAtFirstWrite, 0);
  EXPECT_EQ(probe.text, kAboutLine);
}

TEST_F(ModuleLoadTest, UnloadRemovesTheGroupsOnceAndASecondUnloadDoesNothing) {
  load();
  // The catalogue's 27 rows: 2 in Kroja, 21 in Kroja_Constructions and 4 in Kroja_Plot.
  ASSERT_EQ(ModuleCommandCount(), 27);
  // Message 2 makes the module remove its groups, but the linker is not told. The module still
  // counts as loaded, and TearDown unloads it in the usual way.
  EXPECT_EQ(sendMessage(2), 0);
  EXPECT_EQ(ModuleCommandCount(), 0);
  // A group of the same name added afterwards by someone else survives the second unload message.
  auto other = [] {};
  ASSERT_EQ(stack()->addCommand(L"Kroja", L"OtherCmd", L"OtherCmd", 0, other), Zcad::eOk);
  EXPECT_EQ(sendMessage(2), 0);
  EXPECT_NE(stack()->lookupCmd(L"OtherCmd"), nullptr);
  // The foreign command belongs to the test and is not removed by the module, so it is cleared
  // here before the next test counts the group.
  stack()->removeGroup(L"Kroja");
}

TEST_F(ModuleLoadTest, OtherMessagesAnswerZeroAndChangeNothing) {
  load();
  clearOutput();
  // Message 2 is left out because it removes the groups, as the test above shows.
  for (int message : {0, 3, 4, 7, 100, -1}) {
    SCOPED_TRACE(message);
    EXPECT_EQ(sendMessage(message), 0);
    EXPECT_EQ(ModuleCommandCount(), 27);
  }
  EXPECT_EQ(output(), L"");
}

TEST_F(ModuleLoadTest, LoadPublishesTheInstallAndUserFolders) {
  setInstallPath(L"C:\\Program Files\\Kroja");
  ::setenv("KROJA_APPDATA", "C:\\Users\\a\\AppData\\Roaming", 1);
  // The registry entry and the profile folder must both be set by now, since the folders are
  // published during loading. Both path variables get the same install folder, and the user folder
  // is the profile with the product's subfolders added.
  load();
  const std::wstring user = L"C:\\Users\\a\\AppData\\Roaming\\Kalvory\\Kroja\\2017\\Kroja";
  EXPECT_EQ(env(L"Kroja_Construction_Path"), L"C:\\Program Files\\Kroja");
  EXPECT_EQ(env(L"Kroja_Plot_Path"), L"C:\\Program Files\\Kroja");
  EXPECT_EQ(env(L"Kroja_Construction_AppdataPath"), user);
  EXPECT_EQ(env(L"Kroja_Plot_AppdataPath"), user);
}

TEST_F(ModuleLoadTest, AProfileFolderPastWindowsPathLengthsIsPublishedWhole) {
  // The profile alone is 9 + 300 = 309 characters, beyond the 260 of Windows' MAX_PATH, so a fixed
  // buffer of that size would cut it.
  const std::string profile = "C:\\Users\\" + std::string(300, 'a');
  ::setenv("KROJA_APPDATA", profile.c_str(), 1);
  load();
  EXPECT_EQ(env(L"Kroja_Construction_AppdataPath"), zcwinFromUtf8(profile) + L"\\Kalvory\\Kroja\\2017\\Kroja");
}

TEST_F(ModuleLoadTest, WithoutAnInstallEntryTheFoldersAreEmptyAndLoadingGoesOn) {
  load();
  EXPECT_EQ(ModuleCommandCount(), 27);
  // env() returns an empty string for a variable that was never set as well, so this accepts
  // either case.
  EXPECT_EQ(env(L"Kroja_Construction_Path"), L"");
  EXPECT_EQ(env(L"Kroja_Plot_Path"), L"");
}

// The install folder is read again until found, and never again once found.
TEST_F(ModuleLoadTest, TheInstallFolderIsCachedOnlyOnceFound) {
  load();
  clearOutput();
  run(L"Kroja");
  EXPECT_NE(output().find(L"\\Menu\\Kroja.mnuis missing"), std::wstring::npos) << output();
  // Position 0 shows that nothing stands before "\Menu": without an install entry the folder part
  // of the path is empty.
  EXPECT_EQ(output().find(L"\\Menu\\Kroja.mnuis missing"), 0u) << output();

  // The entry appears only after loading and after one run that failed to find it, so the empty
  // result must not have been remembered.
  setInstallPath(L"C:\\First");
  clearOutput();
  run(L"Kroja");
  EXPECT_NE(output().find(L"C:\\First\\Menu\\Kroja.mnuis missing"), std::wstring::npos) << output();

  // The run before found C:\First, so this change in the registry must have no effect while the
  // module stays loaded.
  setInstallPath(L"C:\\Second");
  clearOutput();
  run(L"Kroja");
  EXPECT_NE(output().find(L"C:\\First\\Menu\\Kroja.mnuis missing"), std::wstring::npos) << output();
}

// The texts travel inside the module, one table per language; the host's language picks the table.
TEST_F(ModuleLoadTest, TheModuleCarriesItsTextsInBothLanguages) {
  load();
  HINSTANCE module = zcrxGetModuleHandle(zcrxDynamicLinker()->appIdOf(modulePath().c_str()));
  ASSERT_NE(module, nullptr);
  std::wstring polish, english;
  for (const wchar_t* language : {L"pl", L"en"}) {
    zcrxSetLanguage(language);
    const wchar_t* text = zcwinFindString(module, 42011);
    ASSERT_NE(text, nullptr) << zcwinToUtf8(language);
    (language[0] == L'p' ? polish : english) = text;
  }
  // The fixture doesn't reset the language, so the test goes back to Polish itself for those that
  // follow.
  zcrxSetLanguage(L"pl");
  EXPECT_NE(polish, english);
}

TEST_F(ModuleLoadTest, AboutPrintsTheVersionLineOnly) {
  load();
  clearOutput();
  EXPECT_EQ(run(L"Kroja:About"), Zcad::eOk);
  EXPECT_EQ(output(), kAboutLine);
}

}  // namespace
