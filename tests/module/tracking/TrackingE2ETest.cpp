// TrackingE2ETest.cpp: krojacad makes the skirt's pieces with their grain lines, then runs the tracking
// commands from a script on the saved drawing; the transcript and what an outside DXF reader sees are
// checked.
#include "../../e2e/KrojaCadRun.h"

namespace {

constexpr const char* kReader = R"(
import sys, ezdxf
d = ezdxf.readfile(sys.argv[1])
print('errors', len(d.audit().errors))
for kind in ('LEADER', 'MTEXT'):
    print(kind, sum(1 for e in d.modelspace() if e.dxftype() == kind))
for e in d.modelspace().query('MTEXT'):
    print('text', e.text, round(e.dxf.insert.x, 3), round(e.dxf.insert.y, 3))
for name, g in d.groups:
    print('group', name, sum(1 for e in g if e.dxftype() == 'LEADER'))
)";

TEST_F(KrojaCadRun, TrackingCommandsMeasureTheSkirtAndLeaveOnlyWhatTheyMake) {
  const fs::path pieces = dir_ / "pieces.dxf", measured = dir_ / "measured.dxf", reader = dir_ / "reader.py";
  std::ofstream(reader) << kReader;
  std::string transcript;
  ASSERT_EQ(runSkirtSample(pieces, transcript), 0) << transcript;
  ASSERT_EQ(run("'" + pieces.string() + "' --lang en --script '" +
                    (source_ / "tests" / "module" / "tracking" / "tracking.scr").string() + "' --save '" +
                    measured.string() + "'",
                transcript),
            0)
      << transcript;
  EXPECT_NE(transcript.find("Length: 260.00"), std::string::npos) << transcript;
  EXPECT_NE(transcript.find("Length: 50.00"), std::string::npos) << transcript;
  EXPECT_EQ(transcript.find("Length:", transcript.find("Length: 50.00") + 1), std::string::npos)
      << transcript;

  const std::string seen =
      runShell("/usr/bin/python3 '" + reader.string() + "' '" + measured.string() + "' 2>&1");
  // The sample has one text of its own, the part-set note.
  for (const char* line : {"errors 0", "LEADER 12", "MTEXT 2", "text 260.0 300.0 -50.0", "group Front|0 1",
                           "group Front|42 1", "group Back|40 1", "group Waistband|38 1"}) {
    EXPECT_NE(seen.find(line), std::string::npos) << line << "\n" << seen;
  }
}

TEST_F(KrojaCadRun, APausedTapeIsPicturedWithItsLiveLengthWhichTheEndTakesAway) {
  const fs::path paused = dir_ / "paused.png", ended = dir_ / "ended.png", script = dir_ / "paused.scr";
  std::ofstream(script) << "LINE\n0,0\n260,0\n\nKroja:Measure\n0,0\nmove 100,0\nrender " << paused.string()
                        << "\nmove 200,0\nenter\n";
  std::string transcript;
  ASSERT_EQ(run("--lang en --script '" + script.string() + "' --render '" + ended.string() + "'", transcript),
            0)
      << transcript;
  EXPECT_NE(transcript.find("Length: 200.00"), std::string::npos) << transcript;
  const std::string during = readAll(paused), after = readAll(ended);
  ASSERT_FALSE(during.empty()) << transcript;
  ASSERT_FALSE(after.empty());
  EXPECT_NE(during, after);  // the live length is in the paused picture only
}

}  // namespace
