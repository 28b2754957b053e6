// RuntimeTest.cpp: the system registry, class descriptors of the services, the command stack and the
// status texts.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "host/rx/ZcEdCommandStack.h"
#include "host/rx/ZcRxDictionary.h"
#include "host/rx/ZcRxDynamicLinker.h"
#include "host/rx/ZcadAppInfo.h"
#include "host/rx/ZcResBuf.h"
#include "host/rx/ZcadErrorStatus.h"
#include "host/win/WinRegistry.h"
#include "host/win/CString.h"
#include "host/win/WinResources.h"

namespace {

// Checks the host's runtime services without loading a module: the system registry, the command
// stack, the status texts, the demand-load entries and the result buffers. Command functions take
// no arguments and return nothing, so the small functions here report through globals or act on
// the shared stack. Most command tests fill a stack of their own. Tests that touch process-wide
// state, such as the system registry or the environment, put it back before they end, because
// later tests in the same process see it.
int g_runs = 0;
// The resource handle that was current while seeResource ran; the test compares it with the one
// given at registration.
HINSTANCE g_seenResource = nullptr;
void countRun() { ++g_runs; }
void seeResource() { g_seenResource = AfxGetResourceHandle(); }
void throwing() { throw std::runtime_error("boom"); }
// Works on the process-wide stack, so the command that runs it must be registered there and not on
// a fixture's own stack.
void removesItsGroup() { zcedRegisteredCommands()->removeGroup(L"SELF"); }

// A fresh stack per test: the registry's own one is shared by the whole process.
class CommandStack : public ::testing::Test {
 protected:
  ZcEdCommandStack stack;
};

}  // namespace

TEST(SystemRegistry, AnswersBothServicesOfTheirClasses) {
  ZcRxObject* linker = zcrxSysRegistry()->at(L"DynamicLinker");
  ZcRxObject* commands = zcrxSysRegistry()->at(L"ZCAD_REGISTERED_COMMANDS");
  ASSERT_NE(linker, nullptr);
  ASSERT_NE(commands, nullptr);
  EXPECT_TRUE(linker->isKindOf(ZcRxDynamicLinker::desc()));
  EXPECT_FALSE(linker->isKindOf(ZcEdCommandStack::desc()));
  EXPECT_TRUE(commands->isKindOf(ZcEdCommandStack::desc()));
  EXPECT_TRUE(commands->isKindOf(ZcRxObject::desc()));
  // A cast to a class the object is not of gives null instead of a wrong pointer.
  EXPECT_EQ(ZcEdCommandStack::cast(linker), nullptr);
  EXPECT_EQ(ZcEdCommandStack::cast(commands), zcedRegisteredCommands());
  EXPECT_STREQ(ZcRxDynamicLinker::desc()->name(), L"ZcRxDynamicLinker");
  EXPECT_EQ(zcrxSysRegistry()->at(L"dynamiclinker"), nullptr);  // keys are exact
}

TEST(SystemRegistry, EntriesCanBeTakenOutAndPutBack) {
  // Taking an entry out leaves the object alive and hands it back; the pointer must be kept, as it
  // is what restores the shared registry two steps later.
  ZcRxObject* commands = zcrxSysRegistry()->remove(ZCRX_COMMAND_STACK);
  EXPECT_EQ(zcrxSysRegistry()->at(ZCRX_COMMAND_STACK), nullptr);
  // atPut answers the entry it replaced, which is null here because the key was just emptied.
  EXPECT_EQ(zcrxSysRegistry()->atPut(ZCRX_COMMAND_STACK, commands), nullptr);
  EXPECT_EQ(zcrxSysRegistry()->at(ZCRX_COMMAND_STACK), commands);
}

TEST_F(CommandStack, EitherNameRunsTheCommandWithoutRegardToCase) {
  ASSERT_EQ(stack.addCommand(L"Kroja_Constructions", L"Kroja:WygładźSplajn", L"Kroja:SmoothSpline", 7, countRun),
            Zcad::eOk);
  // The counter is shared by all tests in the process, so it starts from zero here; five spellings
  // then have to give exactly five runs.
  g_runs = 0;
  // The second spelling needs case folding beyond ASCII (ź, ł), and the last two carry the
  // prefixes "_" and "._", which are not part of the registered name.
  for (const wchar_t* name : {L"Kroja:WygładźSplajn", L"KROJA:WYGŁADŹSPLAJN", L"kroja:smoothspline",
                              L"_Kroja:SmoothSpline", L"._kroja:smoothSPLINE"}) {
    EXPECT_EQ(stack.executeCommand(name), Zcad::eOk) << name;
  }
  EXPECT_EQ(g_runs, 5);
  // The beginning of a name is not enough; the whole name has to match.
  EXPECT_EQ(stack.executeCommand(L"Kroja:Smooth"), Zcad::eCommandNotFound);
  EXPECT_EQ(stack.executeCommand(L""), Zcad::eCommandNotFound);
  const ZcEdCommand* cmd = stack.lookupCmd(L"kroja:smoothspline");
  ASSERT_NE(cmd, nullptr);
  // Found by its second name, the command still answers the first one as its global name.
  EXPECT_STREQ(cmd->globalName(), L"Kroja:WygładźSplajn");
  EXPECT_EQ(cmd->commandFlags(), 7);
  EXPECT_STREQ(cmd->groupName(), L"Kroja_Constructions");
}

TEST_F(CommandStack, AddRefusesBadAndDuplicateCommands) {
  EXPECT_EQ(stack.addCommand(L"G", L"A", L"AA", 0, countRun), Zcad::eOk);
  // Both names of a command share one space within a group: "aa" as a first name collides with the
  // second name "AA", and below "a" as a second name collides with the first name "A".
  EXPECT_EQ(stack.addCommand(L"G", L"aa", L"B", 0, countRun), Zcad::eDuplicateCommandName);
  EXPECT_EQ(stack.addCommand(L"G", L"C", L"a", 0, countRun), Zcad::eDuplicateCommandName);
  EXPECT_EQ(stack.addCommand(L"G", L"", L"D", 0, countRun), Zcad::eInvalidInput);
  EXPECT_EQ(stack.addCommand(L"G", L"E", L"E", 0, nullptr), Zcad::eInvalidInput);
  EXPECT_EQ(stack.addCommand(L"", L"F", L"F", 0, countRun), Zcad::eInvalidInput);
  // The five refused calls left nothing behind.
  EXPECT_EQ(stack.numCommands(), 1);
  // Another group may use the name; the newest group is found first.
  ZcEdCommand* added = nullptr;
  EXPECT_EQ(stack.addCommand(L"H", L"A", L"AA", 1, countRun, nullptr, -1, nullptr, &added), Zcad::eOk);
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(stack.lookupCmd(L"a"), added);
  // Naming the group limits the search to it, so the older command is still reachable behind the
  // newer one.
  EXPECT_STREQ(stack.lookupCmd(L"a", L"G")->groupName(), L"G");
}

TEST_F(CommandStack, GroupsAndCommandsKeepTheirOrderAndGroupsRemoveWhole) {
  const wchar_t* names[] = {L"Kroja", L"Kroja:About"};
  // The same text serves as both names; a command does not count as a duplicate of itself.
  for (const wchar_t* n : names) stack.addCommand(L"Kroja", n, n, 1, countRun);
  stack.addCommand(L"Kroja_Plot", L"Kroja:Magazyn", L"Kroja:Repository", 1, countRun);
  EXPECT_EQ(stack.groupNames(), (std::vector<std::wstring>{L"Kroja", L"Kroja_Plot"}));
  const auto kroja = stack.commands(L"Kroja");
  ASSERT_EQ(kroja.size(), 2u);
  EXPECT_STREQ(kroja[0]->globalName(), L"Kroja");
  EXPECT_STREQ(kroja[1]->globalName(), L"Kroja:About");
  // Without a group name the list spans all groups: two from Kroja and one from Kroja_Plot.
  EXPECT_EQ(stack.commands().size(), 3u);

  EXPECT_EQ(stack.removeGroup(L"Kroja"), Zcad::eOk);
  EXPECT_EQ(stack.removeGroup(L"Kroja"), Zcad::eKeyNotFound);
  EXPECT_EQ(stack.lookupCmd(L"Kroja:About"), nullptr);
  EXPECT_NE(stack.lookupCmd(L"Kroja:Repository"), nullptr);
  EXPECT_EQ(stack.removeCmd(L"Kroja_Plot", L"kroja:magazyn"), Zcad::eOk);
  EXPECT_EQ(stack.removeCmd(L"Kroja_Plot", L"kroja:magazyn"), Zcad::eKeyNotFound);
}

TEST_F(CommandStack, RunningSetsTheResourceHandleAndCatchesExceptions) {
  // An arbitrary value that is only stored and compared, never dereferenced.
  const auto handle = reinterpret_cast<HINSTANCE>(0x4242);
  const HINSTANCE before = AfxGetResourceHandle();
  stack.addCommand(L"G", L"RES", L"RES", 0, seeResource, nullptr, -1, handle);
  stack.addCommand(L"G", L"THROW", L"THROW", 0, throwing);
  EXPECT_EQ(stack.executeCommand(L"res"), Zcad::eOk);
  EXPECT_EQ(g_seenResource, handle);
  // The handle is current only during the run; the one from before has to be back afterwards.
  EXPECT_EQ(AfxGetResourceHandle(), before);
  std::wstring why;
  // The exception must not leave executeCommand: it becomes a status, and its what() text lands in
  // why.
  EXPECT_EQ(stack.executeCommand(L"throw", &why), Zcad::eGeneralError);
  EXPECT_EQ(why, L"boom");
}

// The entry being executed disappears from the stack before its function returns, so
// executeCommand must not rely on that entry still being in the stack after the call.
TEST(CommandStackRegistry, ACommandMayRemoveItsOwnGroupWhileRunning) {
  ZcEdCommandStack* stack = zcedRegisteredCommands();
  stack->addCommand(L"SELF", L"SELFREMOVE", L"SELFREMOVE", 0, removesItsGroup);
  EXPECT_EQ(stack->executeCommand(L"selfremove"), Zcad::eOk);
  EXPECT_EQ(stack->lookupCmd(L"selfremove"), nullptr);
}

TEST(ErrorStatusText, NamesKnownAndUnknownStatuses) {
  EXPECT_STREQ(zcadErrorStatusText(Zcad::eOk), L"eOk");
  EXPECT_STREQ(zcadErrorStatusText(Zcad::eWasOpenForWrite), L"eWasOpenForWrite");
  EXPECT_STREQ(zcadErrorStatusText(Zcad::eGeneralError), L"eGeneralError");
  EXPECT_STREQ(zcadErrorStatusText(static_cast<Zcad::ErrorStatus>(9999)), L"Unknown status 9999");
  // The same pointer each time, so callers may keep it.
  EXPECT_EQ(zcadErrorStatusText(static_cast<Zcad::ErrorStatus>(9999)),
            zcadErrorStatusText(static_cast<Zcad::ErrorStatus>(9999)));
}

// Every status the header defines has its own text (a new number without one would print "Unknown").
TEST(ErrorStatusText, CoversEveryStatusOfTheHeader) {
  // The header is read as text at run time, so the test needs the source tree and is skipped when
  // the variable does not name it.
  const char* source = std::getenv("KROJA_SOURCE_DIR");
  if (!source) GTEST_SKIP() << "KROJA_SOURCE_DIR not set";
  std::ifstream header(std::string(source) + "/host/rx/ZcadErrorStatus.h");
  ASSERT_TRUE(header);
  int seen = 0;
  for (std::string line; std::getline(header, line);) {
    // Rows look like "  eName = 12,  // comment".
    const size_t name = line.find_first_not_of(' ');
    // For the row "  eName = 12," name is 2, eq is 7 and comma is 12: the number is the 2
    // characters from position 10, and the name is the 5 characters from position 2. The comma is
    // searched from eq onwards, so an earlier one does not count.
    const size_t eq = line.find(" = ");
    const size_t comma = line.find(',', eq == std::string::npos ? 0 : eq);
    if (name == std::string::npos || line[name] != 'e' || eq == std::string::npos || comma == std::string::npos)
      continue;
    ++seen;
    const auto status = static_cast<Zcad::ErrorStatus>(std::stoi(line.substr(eq + 3, comma - eq - 3)));
    EXPECT_EQ(zcwinToUtf8(zcadErrorStatusText(status)), line.substr(name, eq - name));
  }
  // Guards the parsing itself: if no row matched, the loop would compare nothing and the test
  // would pass.
  EXPECT_GT(seen, 50);
}

TEST(AppInfo, WritesDemandLoadEntriesToTheRegistry) {
  const std::string file = ::testing::TempDir() + "/kroja-appinfo-" + std::to_string(::getpid()) + ".txt";
  // Has to be set before the first write, so that the entries go to this test's own file; the
  // process id in its name keeps parallel runs apart.
  setenv("KROJA_REGISTRY", file.c_str(), 1);
  ZcadAppInfo info;
  EXPECT_EQ(info.writeGroupNameToRegistry(L"Kroja"), ZcadApp::eInvalidKey);  // no application name yet
  info.setAppName(L"KrojaPL");
  info.setModuleName(L"C:\\Kroja\\Module_KrojaPL.zrx");
  // Joining two flags with | gives an integer, hence the cast back to the enumeration.
  info.setLoadReason(static_cast<ZcadApp::LoadReasons>(ZcadApp::kOnCommandInvocation | ZcadApp::kOnLoadRequest));
  EXPECT_EQ(info.writeToRegistry(), ZcadApp::eOk);
  EXPECT_EQ(info.writeGroupNameToRegistry(L"Kroja_Plot"), ZcadApp::eOk);
  EXPECT_EQ(info.writeCommandNameToRegistry(L"Kroja:Magazyn", L"Kroja:Repository"), ZcadApp::eOk);
  EXPECT_EQ(info.writeCommandNameToRegistry(L"", L"x"), ZcadApp::eInvalidValue);

  // The application name is the last part of the key. Under Commands the first command name is the
  // value's name and the second its data; under Groups the group name is both.
  const std::wstring key = L"SOFTWARE\\Kroja\\Applications\\KrojaPL";
  EXPECT_EQ(zcwinRegGetString(HKEY_CURRENT_USER, key + L"\\Commands", L"Kroja:Magazyn"), L"Kroja:Repository");
  EXPECT_EQ(zcwinRegGetString(HKEY_CURRENT_USER, key + L"\\Groups", L"Kroja_Plot"), L"Kroja_Plot");
  // A second object is given only the application name, so the module name and load reason it
  // answers must have come from the registry.
  ZcadAppInfo back;
  back.setAppName(L"KrojaPL");
  ASSERT_EQ(back.readFromRegistry(), ZcadApp::eOk);
  EXPECT_STREQ(back.moduleName(), L"C:\\Kroja\\Module_KrojaPL.zrx");
  EXPECT_EQ(back.loadReason(), ZcadApp::kOnCommandInvocation | ZcadApp::kOnLoadRequest);
  unsetenv("KROJA_REGISTRY");
  std::remove(file.c_str());
}

// Filter lists group their items under code -4; the texts there are owned like any other string.
TEST(ResultBuffers, FilterGroupingTextsAreOwnedStrings) {
  EXPECT_EQ(zcutRbStorage(-4), ZcRbStorage::kString);
  // Pairs of code and value, ended by code 0. This gives three linked buffers, so two rbnext steps
  // from the head reach "OR>".
  resbuf* list = zcutBuildList(-4, L"<OR", 8, L"Cut", -4, L"OR>", 0);
  ASSERT_NE(list, nullptr);
  resbuf* copy = zcutDupRbChain(list);
  zcutRelRb(list);  // the copy keeps its own texts
  EXPECT_STREQ(copy->resval.rstring, L"<OR");
  EXPECT_STREQ(copy->rbnext->rbnext->resval.rstring, L"OR>");
  zcutRelRb(copy);
}
