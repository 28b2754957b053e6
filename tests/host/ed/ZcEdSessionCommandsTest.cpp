// ZcEdSessionCommandsTest.cpp: what a user expects of a session at the command line — QSAVE, QUIT asking
// about a changed drawing, "?" listing the commands, names completed from a typed start, CLAYER and DBMOD.
#include <unistd.h>

#include <filesystem>

#include "host/ed/ZcEdCommandNames.h"
#include "host/ed/ZcEdVars.h"
#include "host/rx/ZcEdCommandStack.h"
#include "tests/host/ed/DrawingFixture.h"

namespace fs = std::filesystem;

namespace {

class SessionTest : public DrawingFixture {
 protected:
  SessionTest() {
    dir_ = fs::temp_directory_path() / ("kroja-session-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
    zcedClearQuit();
  }
  ~SessionTest() override {
    zcedClearQuit();
    fs::remove_all(dir_);
  }
  // Runs the command line over the answers; whether QUIT ended it.
  bool quits(std::initializer_list<std::wstring> answers) {
    zcedClearQuit();
    answer(answers);
    zcedCommandLoop();
    return zcedQuitRequested();
  }
  bool modified() { return zcDocManagerPtr()->curDocument()->isModified(); }
  fs::path dir_;
};

TEST_F(SessionTest, QuitAsksAboutAChangedDrawingOnly) {
  EXPECT_TRUE(quits({L"QUIT"}));  // nothing changed: nothing asked
  EXPECT_EQ(transcript().find(L"Save changes"), std::wstring::npos);

  line(0, 0, 1, 1);
  EXPECT_TRUE(modified());
  EXPECT_FALSE(quits({L"QUIT", L"Cancel"}));
  EXPECT_NE(transcript().find(L"Save changes to Drawing"), std::wstring::npos) << transcript();
  EXPECT_FALSE(quits({L"QUIT", L"^C"}));  // Escape is Cancel too
  EXPECT_FALSE(quits({L"QUIT", L"maybe", L"c"}));
  EXPECT_NE(transcript().find(L"Invalid option keyword."), std::wstring::npos);
  EXPECT_TRUE(quits({L"QUIT", L"N"}));
  EXPECT_TRUE(quits({L"QUIT"}));  // the input ended at the question: nothing more can be asked
  EXPECT_TRUE(modified());

  // Yes (also Enter) saves: an unnamed drawing is asked for its file; a failed save keeps the session.
  const std::wstring file = (dir_ / "kept.dxf").wstring();
  EXPECT_FALSE(quits({L"QUIT", L"Y", (dir_ / "no/such/folder.dxf").wstring()}));
  EXPECT_TRUE(fs::is_empty(dir_));
  EXPECT_TRUE(quits({L"QUIT", L"", file}));
  EXPECT_TRUE(fs::exists(file));
  EXPECT_FALSE(modified());
}

TEST_F(SessionTest, QsaveWritesTheDrawingsOwnFileWithoutAsking) {
  const std::wstring file = (dir_ / "q.dxf").wstring();
  line(0, 0, 1, 1);
  ASSERT_EQ(zcedCommand(RTSTR, L"QSAVE", RTSTR, file.c_str(), 0), RTNORM);  // unnamed: asked once
  EXPECT_FALSE(modified());
  resbuf rb;
  ASSERT_EQ(zcedGetVar(L"DBMOD", &rb), RTNORM);
  EXPECT_EQ(rb.resval.rint, 0);
  fs::remove(file);
  line(1, 1, 2, 2);
  ASSERT_EQ(zcedGetVar(L"DBMOD", &rb), RTNORM);
  EXPECT_EQ(rb.resval.rint, 1);
  ASSERT_EQ(zcedCommand(RTSTR, L"_QSAVE", 0), RTNORM);  // named now: no question
  EXPECT_TRUE(fs::exists(file));
  EXPECT_FALSE(modified());
  EXPECT_TRUE(input_.empty());
}

void moduleCommand() {}

TEST_F(SessionTest, QuestionMarkListsAndTabCompletesTheCommandsOfHostAndModule) {
  ZcEdCommandStack* stack = zcedRegisteredCommands();
  ASSERT_EQ(stack->addCommand(L"Kroja_Test", L"Kroja:Form", L"Kroja:Forma", 0, moduleCommand), Zcad::eOk);
  answer({L"?"});
  zcedCommandLoop();
  stack->removeGroup(L"Kroja_Test");
  for (const wchar_t* seen : {L"Commands of the host:", L"\n  LINE", L"\n  QSAVE", L"\n  -LAYER",
                              L"Commands of \"Kroja_Test\":", L"\n  Kroja:Forma (Kroja:Form)"})
    EXPECT_NE(transcript().find(seen), std::wstring::npos) << seen << transcript();

  EXPECT_EQ(zcedCommandsStartingWith(L"spl"), (std::vector<std::wstring>{L"SPLINE", L"SPLINEDIT"}));
  EXPECT_EQ(zcedCommandsStartingWith(L"QS"), std::vector<std::wstring>{L"QSAVE"});
  EXPECT_TRUE(zcedCommandsStartingWith(L"nosuch").empty());
  stack->addCommand(L"Kroja_Test", L"Kroja:Form", L"Kroja:Forma", 0, moduleCommand);
  stack->addCommand(L"Kroja_Test", L"Kroja:Grade", L"Kroja:Żółć", 0, moduleCommand);
  EXPECT_EQ(zcedCommandsStartingWith(L"kroja:f"), (std::vector<std::wstring>{L"Kroja:Form", L"Kroja:Forma"}));
  EXPECT_EQ(zcedCommandsStartingWith(L"KROJA:Ż"), std::vector<std::wstring>{L"Kroja:Żółć"});
  stack->removeGroup(L"Kroja_Test");
}

TEST_F(SessionTest, ClayerIsTheDrawingsCurrentLayer) {
  db()->getOrCreateLayer(L"Sizes");
  ASSERT_EQ(zcedCommand(RTSTR, L"-LAYER", RTSTR, L"S", RTSTR, L"Sizes", RTSTR, L"", 0), RTNORM);
  EXPECT_EQ(zcedVarString(L"CLAYER"), L"Sizes");
  resbuf rb;
  rb.restype = RTSTR;
  rb.resval.rstring = const_cast<wchar_t*>(L"0");
  EXPECT_EQ(zcedSetVar(L"CLAYER", &rb), RTNORM);
  EXPECT_EQ(db()->clayer(), db()->layerZero());
  rb.resval.rstring = const_cast<wchar_t*>(L"NoSuchLayer");
  EXPECT_EQ(zcedSetVar(L"CLAYER", &rb), RTERROR);
  EXPECT_EQ(db()->clayer(), db()->layerZero());
}

}  // namespace
