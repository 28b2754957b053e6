// GrainLineTest.cpp: "Kroja:Direction" — grain lines drawn into the base and every size of a piece.
#include "construction/Thread_cmd.h"
#include "host/db/ZcDbLeader.h"
#include "tests/module/tracking/PieceTrackingFixture.h"

namespace {

using GrainLineTest = PieceTrackingFixture;

// Runs the direction command once per table row, each time in a new document holding one square
// piece from (0, 0) to (10, 10), with or without size layers. The points are queued before the
// command runs. The result is then read in three ways: the growth of model space, the leaders in
// each group of the piece with their layers, and the message printed.
TEST_F(GrainLineTest, GrainLinesGoIntoTheBaseAndEverySizeOfThePieceUnderTheFirstPoint) {
  const struct {
    const wchar_t* name;
    bool withSizes;
    std::vector<std::wstring> input;
    // With sizes, one grain line makes 3 leaders: one each for the base, 38 and 40.
    int leaders;  // in model space
    int inPiece;  // in each group of the piece
    bool outsideMessage;
  } cases[] = {
      {L"in every size", true, {L"2,2", L"2,8", L"^C"}, 3, 1, false},
      {L"without sizes, in the base", false, {L"2,2", L"2,8", L"^C"}, 1, 1, false},
      {L"two grain lines", false, {L"2,2", L"2,8", L"4,2", L"4,8", L"^C"}, 2, 2, false},
      {L"outside every piece", true, {L"50,50", L"50,60", L"^C"}, 1, 0, true},
      {L"points too close", true, {L"2,2", L"2,2", L"^C"}, 0, 0, false},
      {L"Escape at the second point", true, {L"2,2", L"^C"}, 0, 0, false},
  };
  for (const auto& c : cases) {
    zcDocManagerPtr()->closeDocument();
    zcDocManagerPtr()->newDocument();
    if (c.withSizes) sizes();
    square(L"Front");
    // Counted after the piece is drawn, so its own entities drop out of the difference.
    const int before = liveEntityCount();
    // The transcript keeps growing across cases, so the search below starts here and cannot find
    // an earlier case's message.
    const size_t printed = transcript().size();
    for (const auto& a : c.input) answer({a});
    Thread_cmd command;
    command.Execute();
    EXPECT_EQ(liveEntityCount() - before, c.leaders) << c.name;
    const std::vector<std::wstring> groups = c.withSizes ? std::vector<std::wstring>{L"Front|0", L"Front|38", L"Front|40"}
                                                         : std::vector<std::wstring>{L"Front|0"};
    for (const auto& group : groups) {
      const ZcDbObjectIdArray leaders = ofKind<ZcDbLeader>(members(group));
      EXPECT_EQ(leaders.length(), c.inPiece) << c.name << " " << group;
      // Group names leave out the caret of a layer name: Front|38 has its leaders on layer ^38.
      const std::wstring layer = group == L"Front|0" ? L"0" : group == L"Front|38" ? L"^38" : L"40";
      for (const ZcDbObjectId& id : leaders) EXPECT_EQ(layerOf(id), layer) << c.name;
    }
    const bool explained = transcript().find(L"outside every piece", printed) != std::wstring::npos;
    EXPECT_EQ(explained, c.outsideMessage) << c.name;
  }
}

}  // namespace
