// ZcWebInputRequestTest.cpp: what the editor says it is asking for at each read — the request a pointing
// device's input source turns a click, a drag or a move into answers by.
#include <filesystem>
#include <fstream>

#include "host/ed/ZcEdInputRequest.h"
#include "host/ed/ZcEdTracking.h"
#include "host/gui/ZcGuiMessageBox.h"
#include "host/web/ZcWebServer.h"
#include "host/web/ZcWebSession.h"
#include "tests/host/ed/DrawingFixture.h"

namespace {

// Answers from a list and notes the request in force at each read.
class RecordingInput : public ZcEdInputSource {
 public:
  explicit RecordingInput(std::initializer_list<std::wstring> lines) : lines_(lines) {}
  bool readLine(std::wstring_view, std::wstring& line) override {
    const ZcEdInputRequest& r = zcedInputRequest();
    Read read{r.kind, r.hasBase, r.base[0], {}, r.corner};
    if (r.selected) r.selected(read.selected);
    reads.push_back(read);
    if (lines_.empty()) return false;
    line = lines_.front();
    lines_.pop_front();
    return true;
  }
  struct Read {
    ZcEdInputKind kind;
    bool hasBase;
    double baseX;
    std::vector<ZcDbObjectId> selected;
    bool corner;
  };
  std::vector<Read> reads;

 private:
  std::deque<std::wstring> lines_;
};

}  // namespace

class ZcWebInputRequestTest : public DrawingFixture {};

TEST_F(ZcWebInputRequestTest, EachPromptSaysWhatItAsksFor) {
  RecordingInput input{L"1,2", L"name", L"3", L"move 1,1", L"enter", L"4,4"};
  ZcEdInputScope scope(&input);
  ads_point base{7, 0, 0}, p;
  EXPECT_EQ(zcedGetPoint(base, L"Point: ", p), RTNORM);
  std::wstring text;
  EXPECT_EQ(zcedGetString(0, L"Name: ", text), RTNORM);
  ads_real dist = 0;
  EXPECT_EQ(zcedGetDist(nullptr, L"Distance: ", &dist), RTNORM);
  int type = 0;
  resbuf rb{};
  EXPECT_EQ(zcedGrRead(1, &type, &rb), RTNORM);
  EXPECT_EQ(zcedGrRead(1, &type, &rb), RTNORM);
  EXPECT_EQ(zcedGetCorner(base, L"Opposite corner: ", p), RTNORM);
  ASSERT_EQ(input.reads.size(), 6u);
  EXPECT_FALSE(input.reads[0].corner);
  EXPECT_TRUE(input.reads[5].corner);  // the band of a corner is a box
  EXPECT_EQ(input.reads[0].kind, ZcEdInputKind::kPoint);
  EXPECT_TRUE(input.reads[0].hasBase);
  EXPECT_EQ(input.reads[0].baseX, 7);
  EXPECT_EQ(input.reads[1].kind, ZcEdInputKind::kText);
  EXPECT_EQ(input.reads[2].kind, ZcEdInputKind::kPoint);
  EXPECT_FALSE(input.reads[2].hasBase);
  EXPECT_EQ(input.reads[3].kind, ZcEdInputKind::kTracking);
  EXPECT_EQ(zcedInputRequest().kind, ZcEdInputKind::kText);  // every scope has given its request back
}

TEST_F(ZcWebInputRequestTest, ASelectionShowsItsMembersSoFar) {
  const ZcDbObjectId a = line(0, 0, 10, 0), b = line(0, 20, 10, 20);
  line(100, 100, 110, 100);
  RecordingInput input{L"5,0", L"W -1,15 11,25", L""};
  ZcEdInputScope scope(&input);
  ads_name ss;
  ASSERT_EQ(zcedSSGet(nullptr, nullptr, nullptr, nullptr, ss), RTNORM);
  zcedSSFree(ss);
  ASSERT_EQ(input.reads.size(), 3u);
  for (const auto& read : input.reads) EXPECT_EQ(read.kind, ZcEdInputKind::kSelection);
  EXPECT_TRUE(input.reads[0].selected.empty());
  EXPECT_EQ(input.reads[1].selected, std::vector<ZcDbObjectId>{a});
  EXPECT_EQ(input.reads[2].selected, (std::vector<ZcDbObjectId>{a, b}));
}

TEST_F(ZcWebInputRequestTest, PicksCommandsAndMessageBoxes) {
  line(0, 0, 10, 0);
  RecordingInput input{L"5,0", L"", L"ok"};
  ZcEdInputScope scope(&input);
  ads_name entity;
  ads_point at;
  EXPECT_EQ(zcedEntSel(L"Pick: ", entity, at), RTNORM);
  {
    ZcEdInputRequestScope dialog(ZcEdInputKind::kDialog);  // a message box over a dialog is answered as text
    ZcEdInputRequestScope command(ZcEdInputKind::kCommand);
    std::wstring l;
    zcedReadLine(L"Command: ", l);
    ZcGuiMessageBox(L"Done", L"Kroja", MB_OK);
  }
  ASSERT_EQ(input.reads.size(), 3u);
  EXPECT_EQ(input.reads[0].kind, ZcEdInputKind::kEntity);
  EXPECT_EQ(input.reads[1].kind, ZcEdInputKind::kCommand);
  EXPECT_EQ(input.reads[2].kind, ZcEdInputKind::kText);
}

TEST_F(ZcWebInputRequestTest, AClickAtAPointPromptTakesTheRunningObjectSnap) {
  line(0, 0, 100, 0);
  ZcWebServer server;  // not started: the session's messages go nowhere
  ZcWebSession session(server, nullptr);
  std::wstring answer;
  ZcEdInputRequestScope asking(ZcEdInputKind::kPoint);
  zcedSetVarValue(L"OSMODE", short{1});  // endpoints
  session.take(1, R"({"type":"point","x":99.2,"y":0.4})");
  ASSERT_TRUE(session.readLine(L"Point: ", answer));
  EXPECT_EQ(answer, L"100,0");
  zcedSetVarValue(L"OSMODE", short{0});
  session.take(1, R"({"type":"point","x":99.2,"y":0.4})");
  ASSERT_TRUE(session.readLine(L"Point: ", answer));
  EXPECT_EQ(answer, L"99.2,0.4");
}

// A toolbar button's "^C^C" ends a running command, but at the Command: prompt it is left out: there it
// would drop the pick-first selection that the button's command is to take.
TEST_F(ZcWebInputRequestTest, AMenuMacrosCancelsAtTheCommandPromptAreLeftOut) {
  const std::filesystem::path menu = std::filesystem::temp_directory_path() / "kroja-web-erase-test.mnu";
  std::ofstream(menu) << "***MENUGROUP=WebEraseTest\n***POP1\n**TEST\nID_Test [&Test]\nID_TestErase [Erase]^C^CERASE\n";
  ASSERT_EQ(zcedCommand(RTSTR, L"_MENULOAD", RTSTR, menu.wstring().c_str(), 0), RTNORM);
  ZcWebServer server;  // not started: the session's messages go nowhere
  ZcWebSession session(server, nullptr);
  auto linesAt = [&](ZcEdInputKind kind) {
    ZcEdInputRequestScope asking(kind);
    session.take(1, R"({"type":"menu","id":"ID_TestErase"})");
    std::vector<std::wstring> got;
    for (std::wstring line; got.size() < 3 && session.readLine(L"", line);) {
      got.push_back(line);
      if (line == L"ERASE") break;
    }
    return got;
  };
  EXPECT_EQ(linesAt(ZcEdInputKind::kCommand), std::vector<std::wstring>{L"ERASE"});
  EXPECT_EQ(linesAt(ZcEdInputKind::kPoint), (std::vector<std::wstring>{L"^C", L"^C", L"ERASE"}));
  zcedCommand(RTSTR, L"_MENUUNLOAD", RTSTR, L"WebEraseTest", 0);
  std::filesystem::remove(menu);
}
