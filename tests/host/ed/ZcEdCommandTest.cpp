// ZcEdCommandTest.cpp: the command runner — lists fed to prompts, the pause token, CMDNAMES while nested,
// results of cancelled and unknown commands — and the command line loop.
#include <vector>

#include "host/ed/ZcEdCommand.h"
#include "host/ed/ZcEdInput.h"
#include "host/rx/ZcEdCommandStack.h"
#include "tests/host/ed/EdFixture.h"

namespace {

// Runs two small commands through the command runner and checks what reached their prompts.
// Command functions take no arguments, so askThree() and outer() record into the shared `seen`,
// which SetUp() clears before it registers them; TearDown() removes their group. Prompts are
// answered from the command list first, and from the lines queued by answer() at a pause or once
// the list has run out.
struct Seen {
  std::vector<std::wstring> answers;
  std::vector<std::wstring> cmdnames;
};
Seen seen;

std::wstring cmdnames() {
  resbuf rb{};
  zcedGetVar(L"CMDNAMES", &rb);
  std::wstring s = rb.resval.rstring;
  // zcedGetVar() hands over the string, so it is copied first and then freed with the array form
  // of delete.
  delete[] rb.resval.rstring;
  return s;
}

// Asks a point, a real and a string; records what it got.
void askThree() {
  seen.cmdnames.push_back(cmdnames());
  ads_point p;
  // Leaving at the first prompt that fails keeps the later ones from being asked, so the number of
  // answers shows how far the command got.
  if (zcedGetPoint(nullptr, L"\nPoint: ", p) != RTNORM) return;
  seen.answers.push_back(std::to_wstring(p[0]) + L"/" + std::to_wstring(p[1]));
  ads_real r;
  if (zcedGetReal(L"\nReal: ", &r) != RTNORM) return;
  seen.answers.push_back(std::to_wstring(r));
  std::wstring s;
  if (zcedGetString(1, L"\nText: ", s) != RTNORM) return;
  seen.answers.push_back(s);
}

// Runs ASKTHREE nested, with a pause for the real.
void outer() {
  seen.cmdnames.push_back(cmdnames());
  ads_point p = {1, 2, 0};
  // A lone backslash is the pause token, the underscore asks for the global command name, and 0
  // ends the list.
  zcedCommand(RTSTR, L"_ASKTHREE", RTPOINT, p, RTSTR, L"\\", RTSTR, L"inner", 0);
  seen.cmdnames.push_back(cmdnames());
}

class CommandTest : public EdFixture {
 protected:
  void SetUp() override {
    seen = Seen{};
    // A command has a global and a local name, and the tests start this one by both.
    zcedRegisteredCommands()->addCommand(L"ED_TEST", L"ASKTHREE", L"ZAPYTAJ", 0, askThree);
    zcedRegisteredCommands()->addCommand(L"ED_TEST", L"OUTER", L"ZEWN", 0, outer);
  }
  void TearDown() override { zcedRegisteredCommands()->removeGroup(L"ED_TEST"); }
};

TEST_F(CommandTest, ListAnswersFeedThePrompts) {
  resbuf* list = zcutBuildList(RTSTR, L"askthree", RT3DPOINT, (const double[]){3, 4, 0}, RTREAL, 2.5, RTSTR,
                               L"two words", 0);
  EXPECT_EQ(zcedCmd(list), RTNORM);
  zcutRelRb(list);
  ASSERT_EQ(seen.answers.size(), 3u);
  EXPECT_EQ(seen.answers[1], L"2.500000");
  EXPECT_EQ(seen.answers[2], L"two words");
  EXPECT_EQ(seen.cmdnames[0], L"ASKTHREE");
  EXPECT_EQ(cmdnames(), L"");
  EXPECT_TRUE(input_.empty());  // nothing taken from the user
}

TEST_F(CommandTest, PauseAndEndOfListHandInputToTheUser) {
  answer({L"7", L"from user"});
  // The list supplies the point, the pause takes "7" for the real, and the text prompt finds the
  // list used up and takes the second queued line.
  EXPECT_EQ(zcedCommand(RTSTR, L"ZAPYTAJ", RTSTR, L"5,6", RTSTR, L"\\", 0), RTNORM);
  ASSERT_EQ(seen.answers.size(), 3u);
  EXPECT_EQ(seen.answers[1], L"7.000000");
  EXPECT_EQ(seen.answers[2], L"from user");
}

TEST_F(CommandTest, NestedCommandsShowInCmdnames) {
  answer({L"9"});
  EXPECT_EQ(zcedCommand(RTSTR, L"_OUTER", 0), RTNORM);
  ASSERT_EQ(seen.cmdnames.size(), 3u);
  EXPECT_EQ(seen.cmdnames[0], L"OUTER");
  EXPECT_EQ(seen.cmdnames[1], L"OUTER'ASKTHREE");
  EXPECT_EQ(seen.cmdnames[2], L"OUTER");
  ASSERT_EQ(seen.answers.size(), 3u);
  EXPECT_EQ(seen.answers[1], L"9.000000");  // the pause reached the user through the outer command
}

TEST_F(CommandTest, CancelUnknownAndEmpty) {
  answer({L"^C"});
  // The cancel arrives at the pause, as the answer to the point prompt, and comes back as RTCAN.
  // An unknown name and a null list give RTERROR instead.
  EXPECT_EQ(zcedCommand(RTSTR, L"ASKTHREE", RTSTR, L"\\", 0), RTCAN);
  EXPECT_EQ(zcedCommand(RTSTR, L"NOSUCHCOMMAND", 0), RTERROR);
  EXPECT_NE(transcript().find(L"Unknown command \"NOSUCHCOMMAND\"."), std::wstring::npos);
  EXPECT_EQ(zcedCmd(nullptr), RTERROR);
}

TEST_F(CommandTest, EchoFollowsCmdecho) {
  zcedSetVarValue(L"CMDECHO", short{0});
  zcedCommand(RTSTR, L"ASKTHREE", RTSTR, L"1,1", RTREAL, 1.0, RTSTR, L"quiet", 0);
  EXPECT_EQ(transcript(), L"");
  zcedSetVarValue(L"CMDECHO", short{1});
  zcedCommand(RTSTR, L"ASKTHREE", RTSTR, L"1,1", RTREAL, 1.0, RTSTR, L"loud", 0);
  // This is the output of the second run alone, as the first added nothing. The real 1.0 is echoed
  // as "1".
  EXPECT_EQ(transcript(), L"\nPoint: 1,1\nReal: 1\nText: loud");
}

TEST_F(CommandTest, CommandLineLoopRepeatsAndSplitsAnswers) {
  // The first line splits at blanks into the command, the point and the real, and "x" is the text.
  // The empty line starts the command again, and the last three lines become answers 3 to 5.
  answer({L"zapytaj 1,1 2", L"x", L"", L"2,2", L"3", L"y"});
  zcedCommandLoop();
  ASSERT_EQ(seen.answers.size(), 6u);
  EXPECT_EQ(seen.answers[2], L"x");
  EXPECT_EQ(seen.answers[5], L"y");  // Enter repeated the command
}

}  // namespace
