// TrackingLoopTest.cpp: the tracking loop's answers to scripted tracking input, the order observers are
// told in, and the length dialog.
#include <gtest/gtest.h>

#include <vector>

#include "construction/Kroja_Miarka_Subject.h"
#include "construction/Kroja_Observer_dlg.h"
#include "host/ed/ZcEdTracking.h"
#include "host/win/WinResources.h"
#include "tests/module/toolkit/ToolkitFixture.h"
#include "toolkit/ZWVariable.h"

namespace {

// A subject that records what the loop calls; a pick answers `pickAnswer`.
class RecordingSubject : public Kroja_Miarka_Subject {
 public:
  // A nonzero answer refuses the tracking before any event is read.
  int Start() override { return startAnswer; }
  int PointerMoved() override {
    // The loop has already stored the new position in lastCursor when it calls this.
    moves.push_back(lastCursor);
    NotifyUpdate();
    return 0;
  }
  // The comma operator counts the pick first and then returns the chosen answer.
  int PointPicked() override { return ++picks, pickAnswer; }
  int TextTyped() override {
    // Copies the buffer as it stands after the key, so the list shows each stage of the typing.
    typed.push_back(keyboard.str());
    NotifyUpdate();
    return 0;
  }
  // The 0 returned here does not become the loop's result: cancelled runs still return 180.
  int Cancelled() override { return ++cancels, 0; }
  ZcGePoint3d PointAtDistance(double) override { return {}; }
  ZcGeVector3d DirectionAtDistance(double) override { return {}; }
  ZcGePoint3d CurrentPoint() override { return lastCursor; }
  ZcGeVector3d CurrentDirection() override { return {1, 0, 0}; }
  // Taking the length from the cursor's x lets a test choose the displayed value through a move
  // event.
  double MeasuredLength() override { return lastCursor.x; }

  int startAnswer = 0;
  int pickAnswer = 0;
  std::vector<ZcGePoint3d> moves;
  std::vector<std::wstring> typed;
  int picks = 0;
  int cancels = 0;
};

class CountingObserver : public Kroja_Observer {
 public:
  // Observers given the same vector write their tags into one shared list, which shows the order
  // of calls between them. Without a vector an observer only counts.
  explicit CountingObserver(std::vector<int>* order = nullptr, int tag = 0) : order(order), tag(tag) {}
  void Update() override {
    ++updates;
    if (order) order->push_back(tag);
  }
  void Cancelled() override { ++cancels; }
  void Finished() override { ++finishes; }
  std::vector<int>* order;
  int tag;
  int updates = 0, cancels = 0, finishes = 0;
};

class TrackingLoopTest : public ToolkitFixture {
 protected:
  // Runs after the base constructor has opened the document; the destructor resets again so that
  // no tracking state passes to the next test.
  TrackingLoopTest() { zcedGrReadReset(); }
  ~TrackingLoopTest() override { zcedGrReadReset(); }
};

TEST_F(TrackingLoopTest, EventsEndTheLoopAsTheirKeysAndHandlersSay) {
  const struct {
    std::vector<std::wstring> input;
    int pickAnswer;
    int result;
    size_t moves;
    // One entry per key: typing 12 gives 1 and then 12, and a backspace gives 1 again. A backspace
    // in an empty buffer is still reported, with nothing in it.
    std::vector<std::wstring> typed;
  } cases[] = {
      {{L"move 1,2", L"move 3,4", L"enter"}, 0, 0, 2, {}},
      {{L"move 1,2", L"space"}, 0, 0, 1, {}},
      {{L"move 1,2", L"esc"}, 0, 180, 1, {}},
      {{L"move 1,2", L"^C"}, 0, 180, 1, {}},
      {{L"move 1,2"}, 0, 180, 1, {}},  // the input ran out: the host cancels
      // After a key, motion is no longer reported; every key changes the buffer.
      {{L"type 12", L"move 5,5", L"backspace", L"enter"}, 0, 0, 0, {L"1", L"12", L"1"}},
      {{L"backspace", L"enter"}, 0, 0, 0, {L""}},
      // A pick that ends the tracking takes effect with the next event: motion ends it, Escape cancels.
      {{L"pick 1,1", L"move 2,2"}, 129, 0, 0, {}},
      {{L"pick 1,1", L"esc"}, 129, 180, 0, {}},
      {{L"pick 1,1", L"pick 2,2", L"enter"}, 0, 0, 0, {}},
  };
  for (const auto& c : cases) {
    for (const auto& line : c.input) answer({line});
    RecordingSubject subject;
    subject.pickAnswer = c.pickAnswer;
    const int rc = subject.Track();
    const std::wstring name = c.input.front() + L" ... " + c.input.back();
    EXPECT_EQ(rc, c.result) << name;
    EXPECT_EQ(subject.moves.size(), c.moves) << name;
    EXPECT_EQ(subject.typed, c.typed) << name;
    // Each cancelled run tells the subject exactly once, also when the input simply ran out, and a
    // finished run never does.
    EXPECT_EQ(subject.cancels, c.result == 180 ? 1 : 0) << name;
    // Anything one case left unread would otherwise be the first input of the next.
    zcedClearPendingInput();
    zcedGrReadReset();
  }
}

TEST_F(TrackingLoopTest, AStartThatIsRefusedReadsNothing) {
  answer({L"move 1,1", L"enter"});
  RecordingSubject subject;
  subject.startAnswer = 180;
  CountingObserver watcher;
  subject.Attach(&watcher);
  EXPECT_EQ(subject.Run(), 180);
  EXPECT_TRUE(subject.moves.empty());
  // Run() stops before the observers are given their subject, yet it still tells them about the
  // cancel, so an observer must cope with Cancelled() while its subject is null.
  EXPECT_EQ(watcher.subject, nullptr);  // not announced
  EXPECT_EQ(watcher.cancels, 1);
}

TEST_F(TrackingLoopTest, ObserversAreToldInOrderAndDetachedOnesNoMore) {
  answer({L"move 1,1", L"move 2,2", L"enter"});
  RecordingSubject subject;
  std::vector<int> order;
  CountingObserver first(&order, 1), second(&order, 2), gone(&order, 3);
  subject.Attach(&first);
  subject.Attach(&gone);
  subject.Attach(&second);
  // Attached twice on purpose: a single Detach() must be enough to stop every notice to it.
  subject.Attach(&gone);
  subject.Detach(&gone);
  EXPECT_EQ(subject.Run(), 0);
  EXPECT_EQ(first.subject, &subject);
  // Two moves make two rounds, each in the order of attachment. Enter adds a call to Finished()
  // but no further update.
  EXPECT_EQ(order, (std::vector<int>{1, 2, 1, 2}));
  EXPECT_EQ(first.finishes, 1);
  EXPECT_EQ(second.finishes, 1);
  EXPECT_EQ(gone.updates + gone.finishes, 0);
}

TEST_F(TrackingLoopTest, PickStyleIsZeroWhileTrackingAndRestoredAfterEscape) {
  SetIntVar(L"PICKSTYLE", 3);
  {
    answer({L"esc"});
    RecordingSubject subject;
    // Already zero before Run(), so constructing the subject is what changes the variable. The
    // inner block destroys the subject before the old value 3 is checked.
    EXPECT_EQ(GetIntVar(L"PICKSTYLE"), 0);
    EXPECT_EQ(subject.Run(), 180);
  }
  EXPECT_EQ(GetIntVar(L"PICKSTYLE"), 3);
}

TEST_F(TrackingLoopTest, TheLengthDialogShowsFourDecimalsAndClosesAtTheFinish) {
  static const char kTemplate[] = "DIALOG 8008 0 0 160 44 \"\"\nCONTROL edit 8011 8 12 144 18 \"\" readonly\n";
  static const char kStrings[] = "44100\tLength: %s\n";
  static const ZcwinResource items[] = {{"dialogs", "8008", reinterpret_cast<const unsigned char*>(kTemplate),
                                         sizeof kTemplate - 1},
                                        {"strings", "en", reinterpret_cast<const unsigned char*>(kStrings),
                                         sizeof kStrings - 1}};
  static const ZcwinResourceTable table = {kZcwinResourceTableVersion, 2, items};
  // The address of a static variable serves as a module handle that no other object can share.
  static int tag = 0;
  HINSTANCE handle = reinterpret_cast<HINSTANCE>(&tag);
  zcwinRegisterResources(handle, &table);
  // The resource handle is shared by the whole process, so the old one is kept and put back at the
  // end.
  HINSTANCE previous = AfxGetResourceHandle();
  AfxSetResourceHandle(handle);

  answer({L"move 12.34567,0", L"enter"});
  RecordingSubject subject;
  Kroja_Observer_dlg dialog;
  ASSERT_TRUE(dialog.Open(44100));
  subject.Attach(&dialog);
  EXPECT_EQ(subject.Run(), 0);
  // 12.34567 is rounded, not cut, to four decimals.
  EXPECT_EQ(dialog.lengthText, L"12.3457");
  EXPECT_EQ(dialog.GetSafeHwnd(), nullptr);  // destroyed at the finish

  AfxSetResourceHandle(previous);
  zcwinUnregisterResources(handle);
}

}  // namespace
