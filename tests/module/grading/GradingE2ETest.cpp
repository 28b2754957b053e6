// GradingE2ETest.cpp: krojacad runs the skirt sample — pieces made, hip points added with the tape, waist
// and hip points graded per size — and the saved drawing and its picture show the sizes apart.
#include "../../e2e/KrojaCadRun.h"

namespace {

// The outside reader: the audit, where each size's copy of some grade points lies, how many outline
// ends of each size meet at its hip point, and how many pixels of each size's colour the picture has.
constexpr const char* kReader = R"(
import sys, ezdxf
from PIL import Image
d = ezdxf.readfile(sys.argv[1])
print('errors', len(d.audit().errors))
at = {}
for e in d.modelspace():
    if e.dxftype() == 'INSERT':
        nr = next((a.dxf.text for a in e.attribs if a.dxf.tag == 'NR'), '')
        at[(e.dxf.layer, nr)] = (e.dxf.insert.x, e.dxf.insert.y)
for layer in ('^38', '40', '42'):
    for nr in ('2', '3', '13', '14'):
        x, y = at.get((layer, nr), (None, None))
        print('point', layer, nr, 'none' if x is None else '%.3f,%.3f' % (x, y))
for piece, nr in (('Front', '13'), ('Back', '14')):
    for size, layer in (('38', '^38'), ('40', '40'), ('42', '42')):
        hx, hy = at[(layer, nr)]
        ends = 0
        for e in d.groups.get(piece + '|' + size):
            if e.dxftype() == 'LINE':
                points = (e.dxf.start, e.dxf.end)
            elif e.dxftype() == 'SPLINE':
                ends_of = e.fit_points if len(e.fit_points) else e.control_points
                points = (ends_of[0], ends_of[-1])
            else:
                continue
            ends += sum(1 for p in points if abs(p[0] - hx) < 1e-6 and abs(p[1] - hy) < 1e-6)
        print('ends', piece, size, ends)
im = Image.open(sys.argv[2]).convert('RGB')
counts = {'red': 0, 'green': 0, 'blue': 0}
for (r, g, b) in im.getdata():
    if r > 180 and g < 90 and b < 90: counts['red'] += 1
    elif g > 180 and r < 90 and b < 90: counts['green'] += 1
    elif b > 180 and r < 90 and g < 90: counts['blue'] += 1
for colour, n in counts.items():
    print('colour', colour, 'many' if n > 1000 else 'few')
)";

TEST_F(KrojaCadRun, SkirtSampleIsGradedIntoThreeDifferentSizes) {
  const fs::path dxf = dir_ / "skirt.dxf", png = dir_ / "skirt.png", reader = dir_ / "reader.py";
  std::ofstream(reader) << kReader;
  std::string transcript;
  ASSERT_EQ(runSkirtSample(dxf, transcript, png), 0) << transcript;
  for (const char* wrong : {"Unknown command", "StretchByDataBase", "es: ", "Pusty tekst"})
    EXPECT_EQ(transcript.find(wrong), std::string::npos) << wrong << "\n" << transcript;

  const std::string seen = runShell("/usr/bin/python3 '" + reader.string() + "' '" + dxf.string() + "' '" +
                                    png.string() + "' 2>&1");
  EXPECT_NE(seen.find("errors 0"), std::string::npos) << seen;
  for (const char* line :
       {"point ^38 3 230.000,600.000", "point 40 3 235.000,602.000", "point 42 3 240.000,604.000",
        "point ^38 13 240.000,400.000", "point 40 13 245.000,401.000", "point 42 13 250.000,402.000",
        "point ^38 14 585.000,420.000", "point 40 14 590.000,421.000", "point 42 14 595.000,422.000",
        "point ^38 2 260.000,0.000", "point 40 2 260.000,0.000", "point 42 2 260.000,0.000",
        // Each side seam was split at its hip point, in every size, and both parts followed the grading.
        "ends Front 38 2", "ends Front 40 2", "ends Front 42 2", "ends Back 38 2", "ends Back 40 2",
        "ends Back 42 2",
        // The sizes lie apart, so each one's colour shows: red 38, green 40, blue 42.
        "colour red many", "colour green many", "colour blue many"}) {
    EXPECT_NE(seen.find(line), std::string::npos) << line << "\n" << seen;
  }
}

}  // namespace
