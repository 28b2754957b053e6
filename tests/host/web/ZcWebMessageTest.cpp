// ZcWebMessageTest.cpp: the page's messages — what is refused, and the answer lines each becomes for what
// the editor asks; a refused message never reaches the editor.
#include <gtest/gtest.h>

#include "host/web/ZcWebMessage.h"
#include "host/web/ZcWebServer.h"
#include "host/web/ZcWebSession.h"

using Lines = std::vector<std::wstring>;

// Checks the way from a page's message to the editor: zcwebParseMessage turns JSON text into a
// ZcWebEvent or refuses it with a reason, zcwebAnswerLines turns the event into lines for the
// ZcEdInputKind being asked, and a ZcWebSession holds events between take and readLine. The first
// two tests are tables, so a new rule is a new row. The last one drives a session whose server is
// not running, taking messages and reading the answers on one thread.
TEST(ZcWebMessage, MalformedMessagesAreRefusedWithTheirReason) {
  struct Case {
    const char* json;
    const char* reason;
  } cases[] = {
      {"", "not JSON"},
      {"{\"type\":\"line\",\"text\":\"LINE\"", "not JSON"},
      {"[1,2]", "not a JSON object"},
      {"{}", "\"type\" must be a text"},
      {"{\"type\":\"shell\",\"text\":\"rm\"}", "unknown message type"},
      {"{\"type\":\"line\"}", "\"text\" must be a text"},
      {"{\"type\":\"line\",\"text\":42}", "\"text\" must be a text"},
      {"{\"type\":\"line\",\"text\":\"LINE\\nERASE\"}", "control character"},
      {"{\"type\":\"point\",\"x\":1}", "\"y\" must be a number"},
      {"{\"type\":\"point\",\"x\":\"1\",\"y\":2}", "\"x\" must be a number"},
      {"{\"type\":\"point\",\"x\":1e300,\"y\":2}", "out of range"},
      {"{\"type\":\"view\",\"x\":0,\"y\":0,\"height\":0}", "must be positive"},
      {"{\"type\":\"key\",\"key\":\"F1\"}", "unknown key"},
      {"{\"type\":\"dialog\",\"action\":\"picture /tmp/x.png\"}", "unknown dialog action"},
      {"{\"type\":\"menu\",\"id\":\"../x\"}", "not a menu item's id"},
      {"{\"type\":\"point\",\"x\":1,\"y\":2,\"shift\":1}", "\"shift\" must be true or false"},
      {"{\"type\":\"complete\"}", "\"text\" must be a text"},
  };
  // Event and error are made anew for each row, so a reason cannot be left over from the row
  // before. The reason in the table need only be a part of the error text.
  for (const Case& c : cases) {
    ZcWebEvent e;
    std::string error;
    EXPECT_FALSE(zcwebParseMessage(c.json, e, error)) << c.json;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.json << " gave: " << error;
  }
  // One very long text, 2001 characters, in otherwise well-formed JSON; only the refusal is
  // checked, not its wording.
  const std::string longText = "{\"type\":\"line\",\"text\":\"" + std::string(2001, 'a') + "\"}";
  ZcWebEvent e;
  std::string error;
  EXPECT_FALSE(zcwebParseMessage(longText, e, error));
}

// Parses and answers in one step. A message that fails to parse is reported here but does not stop
// the table. With no snap given, the coordinates come out as they went in.
Lines linesOf(const char* json, ZcEdInputKind kind, const ZcWebSnap& snap = {}) {
  ZcWebEvent e;
  std::string error;
  EXPECT_TRUE(zcwebParseMessage(json, e, error)) << json << ": " << error;
  return zcwebAnswerLines(e, kind, snap);
}

// The same event gives different lines by what is asked. An empty list means the event has no
// answer there, while a list with one empty line is an Enter. Shift adds " R" for a selection or a
// command and is dropped for an entity. Typed text while tracking becomes two lines, "type 12.5"
// and "enter".
TEST(ZcWebMessage, EventsBecomeTheAnswerLinesOfWhatIsAsked) {
  using K = ZcEdInputKind;
  const char* click = R"({"type":"point","x":10.5,"y":-2})";
  const char* window = R"({"type":"box","x1":0,"y1":0,"x2":20,"y2":10})";
  // The same rectangle as the window, dragged from right to left: x1 20 is above x2 0, so a
  // selection gets "C 20,10 0,0" where the other way gives "W 0,0 20,10". At a command prompt both
  // travel as two bare corners in drag order.
  const char* crossing = R"({"type":"box","x1":20,"y1":10,"x2":0,"y2":0})";
  const char* move = R"({"type":"move","x":3,"y":4})";
  struct Case {
    const char* json;
    K kind;
    Lines lines;
  } cases[] = {
      {R"({"type":"line","text":"LINE"})", K::kCommand, {L"LINE"}},
      {R"({"type":"line","text":""})", K::kPoint, {L""}},
      {R"({"type":"line","text":"12.5"})", K::kTracking, {L"type 12.5", L"enter"}},
      {R"({"type":"line","text":""})", K::kTracking, {L"enter"}},
      {click, K::kPoint, {L"10.5,-2"}},
      {click, K::kEntity, {L"10.5,-2"}},
      {click, K::kSelection, {L"10.5,-2"}},
      {click, K::kTracking, {L"pick 10.5,-2"}},
      {click, K::kCommand, {L"10.5,-2"}},
      {R"({"type":"point","x":1,"y":2,"shift":true})", K::kCommand, {L"1,2 R"}},
      {R"({"type":"point","x":1,"y":2,"shift":true})", K::kSelection, {L"1,2 R"}},
      {R"({"type":"point","x":1,"y":2,"shift":true})", K::kEntity, {L"1,2"}},
      {click, K::kDialog, {}},
      {window, K::kSelection, {L"W 0,0 20,10"}},
      {crossing, K::kSelection, {L"C 20,10 0,0"}},
      {R"({"type":"box","x1":0,"y1":0,"x2":20,"y2":10,"shift":true})", K::kSelection, {L"W 0,0 20,10 R"}},
      {R"({"type":"box","x1":20,"y1":10,"x2":0,"y2":0,"shift":true})", K::kCommand, {L"20,10 0,0 R"}},
      {window, K::kPoint, {}},
      {window, K::kCommand, {L"0,0 20,10"}},
      {crossing, K::kCommand, {L"20,10 0,0"}},
      {R"({"type":"complete","text":"ER"})", K::kCommand, {}},
      {move, K::kTracking, {L"move 3,4"}},
      {move, K::kPoint, {}},
      {R"({"type":"key","key":"escape"})", K::kPoint, {L"^C"}},
      {R"({"type":"key","key":"escape"})", K::kTracking, {L"esc"}},
      {R"({"type":"key","key":"escape"})", K::kDialog, {L"^C"}},
      {R"({"type":"key","key":"enter"})", K::kSelection, {L""}},
      {R"({"type":"key","key":"enter"})", K::kDialog, {}},
      {R"({"type":"key","key":"backspace"})", K::kTracking, {L"backspace"}},
      {R"({"type":"dialog","action":"cell 1004 0 1 2.5"})", K::kDialog, {L"cell 1004 0 1 2.5"}},
      {R"({"type":"dialog","action":"click 1"})", K::kCommand, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(linesOf(c.json, c.kind), c.lines) << c.json;
  // A point prompt's click goes through the running object snap.
  EXPECT_EQ(linesOf(click, K::kPoint, [](double& x, double& y) { x = 10, y = 0; }), Lines{L"10,0"});
}

TEST(ZcWebSession, RefusedMessagesNeverReachTheEditor) {
  ZcWebServer server;  // not started: what the session sends goes nowhere
  ZcWebSession session(server, nullptr);
  // Here the line end is a raw byte inside the JSON text, not the escaped form used in the table.
  // Both refused messages go in first, so reading LINE as the first answer shows that they left
  // nothing in the queue.
  session.take(1, "{\"type\":\"line\",\"text\":\"ERASE\nALL\"}");
  session.take(1, "not json");
  session.take(1, "{\"type\":\"line\",\"text\":\"LINE\"}");
  // Moves not yet read give way to the newest.
  session.take(1, "{\"type\":\"move\",\"x\":1,\"y\":1}");
  session.take(1, "{\"type\":\"move\",\"x\":2,\"y\":2}");
  std::wstring line;
  ASSERT_TRUE(session.readLine(L"Command: ", line));
  EXPECT_EQ(line, L"LINE");
  {
    // The moves were taken before this scope began, yet they are answered as tracking: the request
    // in force at the read decides. The move to 1,1 has gone, so the first line read is already
    // the one for 2,2.
    ZcEdInputRequestScope tracking(ZcEdInputKind::kTracking);
    ASSERT_TRUE(session.readLine(L"", line));
    EXPECT_EQ(line, L"move 2,2");
  }
  // After stop, with nothing left to read, readLine must return false, which tells the reader that
  // its input has ended.
  session.stop();
  EXPECT_FALSE(session.readLine(L"Command: ", line));
}
