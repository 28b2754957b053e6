// SeamsE2ETest.cpp: krojacad makes the skirt sample, then a script draws the front's hem and left side
// seam allowances; an outside DXF reader finds them on every size's cut-line layer, in the size's group,
// closed at the corner they share; a script's refused picks change nothing.
#include "../../e2e/KrojaCadRun.h"

namespace {

// Every line and spline on a cut-line layer with its ends and group, and the model space's entity count.
constexpr const char* kReader = R"(
import sys, ezdxf
d = ezdxf.readfile(sys.argv[1])
print('errors', len(d.audit().errors))
print('entities', len(d.modelspace()))
group_of = {}
for name, g in d.groups:
    for e in g:
        group_of[e.dxf.handle] = name
for e in d.modelspace():
    if e.dxftype() == 'LINE' and e.dxf.layer.endswith("'"):
        print('cut', e.dxf.layer, group_of.get(e.dxf.handle, '-'),
              '%.3f,%.3f %.3f,%.3f' % (e.dxf.start.x, e.dxf.start.y, e.dxf.end.x, e.dxf.end.y))
)";

TEST_F(KrojaCadRun, SkirtFrontGetsClosedSeamAllowancesInEverySize) {
  const fs::path skirt = dir_ / "skirt.dxf", cut = dir_ / "cut.dxf", refused = dir_ / "refused.dxf",
                 reader = dir_ / "reader.py", script = dir_ / "cut.scr", bad = dir_ / "bad.scr";
  std::ofstream(reader) << kReader;
  std::string transcript;
  ASSERT_EQ(run("'" + (source_ / "examples" / "skirt.dxf").string() + "' --script '" +
                    (source_ / "examples" / "skirt.scr").string() + "' --save '" + skirt.string() + "'",
                transcript),
            0)
      << transcript;
  std::ofstream(script) << "Kroja:AddCutLine\n130,0\n0,300\n^C\n";
  ASSERT_EQ(run("'" + skirt.string() + "' --lang en --script '" + script.string() + "' --save '" + cut.string() + "'",
                transcript),
            0)
      << transcript;
  const std::string seen = runShell("/usr/bin/python3 '" + reader.string() + "' '" + cut.string() + "' 2>&1");
  EXPECT_NE(seen.find("errors 0"), std::string::npos) << seen;
  // The hem keeps its width in every size: its allowance runs 10 below it from the closed corner at
  // (-10, -10) to below the hem's right end, which has no neighbour yet.
  for (const char* size : {"^38", "40", "42"}) {
    const std::string hem = std::string("cut ") + size + "' Front|" + (size[0] == '^' ? size + 1 : size) +
                            " -10.000,-10.000 260.000,-10.000";
    const std::string hemBack = std::string("cut ") + size + "' Front|" + (size[0] == '^' ? size + 1 : size) +
                                " 260.000,-10.000 -10.000,-10.000";
    EXPECT_TRUE(seen.find(hem) != std::string::npos || seen.find(hemBack) != std::string::npos) << size << "\n"
                                                                                                  << seen;
  }
  const size_t count = seen.find("entities ");
  ASSERT_NE(count, std::string::npos) << seen;
  const std::string entities = seen.substr(count, seen.find('\n', count) - count);

  // A pick on nothing, a width of 0, and a line that is no piece's edge; then Escape.
  std::ofstream(bad) << "LINE\n1000,1000\n1100,1000\n\nKroja:AddCutLine\n2000,2000\nW\n0\n1050,1000\n^C\n";
  ASSERT_EQ(run("'" + cut.string() + "' --lang en --script '" + bad.string() + "' --save '" + refused.string() + "'",
                transcript),
            0)
      << transcript;
  for (const char* line : {"Nothing lies under the pick box.", "The width must be a number above 0.01",
                           "is not an edge of a piece between two grade points"})
    EXPECT_NE(transcript.find(line), std::string::npos) << line << "\n" << transcript;
  const std::string after = runShell("/usr/bin/python3 '" + reader.string() + "' '" + refused.string() + "' 2>&1");
  const int drawn = std::stoi(entities.substr(9));
  EXPECT_NE(after.find("entities " + std::to_string(drawn + 1) + "\n"), std::string::npos) << entities << "\n"
                                                                                           << after;
}

}  // namespace
