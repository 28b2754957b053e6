// MarkersE2ETest.cpp: krojacad makes the skirt sample with its notches, back dart and hole; an outside
// DXF reader finds each marker where it belongs in every size; then a script's refused markers change
// nothing.
#include "../../e2e/KrojaCadRun.h"

namespace {

// Every notch, hole and dart symbol with its layer and place, and the model space's entity count.
constexpr const char* kReader = R"(
import sys, ezdxf
d = ezdxf.readfile(sys.argv[1])
print('errors', len(d.audit().errors))
print('entities', len(d.modelspace()))
for e in d.modelspace().query('INSERT'):
    if e.dxf.name in ('NotchT', 'Hole', 'Dart'):
        print(e.dxf.name, e.dxf.layer, '%.3f,%.3f' % (e.dxf.insert.x, e.dxf.insert.y))
for name, g in d.groups:
    if name.startswith('Back|'):
        print('legs', name, sum(1 for e in g if e.dxftype() == 'LINE' and abs(e.dxf.end.x - 465) < 1e-6))
)";

TEST_F(KrojaCadRun, SkirtMarkersLandInEverySizeAndRefusedOnesChangeNothing) {
  const fs::path skirt = dir_ / "skirt.dxf", refused = dir_ / "refused.dxf", reader = dir_ / "reader.py",
                 script = dir_ / "refused.scr";
  std::ofstream(reader) << kReader;
  std::string transcript;
  ASSERT_EQ(runSkirtSample(skirt, transcript), 0) << transcript;
  const std::string seen =
      runShell("/usr/bin/python3 '" + reader.string() + "' '" + skirt.string() + "' 2>&1");
  // The front notch half way between hem and hip: the hip moves out by (5, 1) in 40 and (10, 2) in 42.
  for (const char* line : {"errors 0", "NotchT ^38 250.000,200.000", "NotchT 40 252.500,200.500",
                           "NotchT 42 255.000,201.000", "NotchT 0 600.000,200.000", "Hole 0 465.000,490.000",
                           "Hole ^38 465.000,490.000", "Hole 42 465.000,490.000", "Dart 0 465.000,480.000",
                           "legs Back|0 2", "legs Back|40 2", "legs Back|42 2"}) {
    EXPECT_NE(seen.find(line), std::string::npos) << line << "\n" << seen;
  }
  const size_t count = seen.find("entities ");
  ASSERT_NE(count, std::string::npos) << seen;
  const std::string entities = seen.substr(count, seen.find('\n', count) - count);

  // A notch picked away from the pieces, a dart whose base is off the outline, Escape in the selector, in
  // the hole's point prompt and while sliding a dart's tip.
  std::ofstream(script) << "Kroja:Notch\nclick 1\n900,900\nmove 920,900\npick 920,900\nenter\n"
                           "Kroja:Dart\n400,300\n450,300\n"
                           "Kroja:Hole\nclick 2\n"
                           "Kroja:Hole\nclick 1\n^C\n"
                           "Kroja:Dart\n445,609.7\n485,609.7\nmove 465,500\nesc\n";
  ASSERT_EQ(run("'" + skirt.string() + "' --lang en --script '" + script.string() + "' --save '" +
                    refused.string() + "'",
                transcript),
            0)
      << transcript;
  EXPECT_NE(transcript.find("away from every curve of a piece"), std::string::npos) << transcript;
  EXPECT_NE(transcript.find("do not both lie on the outline of one piece"), std::string::npos) << transcript;
  const std::string after =
      runShell("/usr/bin/python3 '" + reader.string() + "' '" + refused.string() + "' 2>&1");
  EXPECT_NE(after.find(entities + "\n"), std::string::npos) << entities << "\n" << after;
}

}  // namespace
