// SeamsE2ETest.cpp: krojacad runs the skirt sample, which gives every edge of its pieces a seam allowance of
// 10 in every size and folds the hems' corners and squares the front's waist in every size; an outside DXF
// reader finds each size's cut lines closed into one loop round its outline, 10 away from it; a script's
// refused picks change nothing.
#include "../../e2e/KrojaCadRun.h"

namespace {

// Per size group: its cut lines, whether they chain end to end into one closed loop, whether every point of
// the outline lies inside that loop, and whether every point of a cut line away from its corners is 10 from
// the nearest outline point (to 0.05, the spline offsets' approximation); and model space's entity count.
constexpr const char* kReader = R"(
import sys, math, ezdxf
from matplotlib.path import Path
d = ezdxf.readfile(sys.argv[1])
print('errors', len(d.audit().errors))
def points(e):
    if e.dxftype() == 'LWPOLYLINE':
        pts = [p for p in e.virtual_entities()]
        out = []
        for v in pts: out += [(p.x, p.y) for p in v.flattening(0.01)] if v.dxftype() != 'LINE' else [(v.dxf.start.x, v.dxf.start.y), (v.dxf.end.x, v.dxf.end.y)]
        return out
    if e.dxftype() == 'LINE':
        s, t = e.dxf.start, e.dxf.end
        return [(s.x + (t.x - s.x) * i / 50, s.y + (t.y - s.y) * i / 50) for i in range(51)]
    return [(p.x, p.y) for p in e.flattening(0.01)]
def corners(e):
    if e.dxftype() == 'LWPOLYLINE': return [(x, y) for x, y, *_ in e.get_points()]
    return list(ends(e))
def ends(e):
    p = points(e)
    return p[0], p[-1]
def toSegment(q, a, b):
    dx, dy = b[0] - a[0], b[1] - a[1]
    t = 0 if dx == dy == 0 else max(0, min(1, ((q[0] - a[0]) * dx + (q[1] - a[1]) * dy) / (dx * dx + dy * dy)))
    return math.dist(q, (a[0] + t * dx, a[1] + t * dy))
def close(a, b): return math.dist(a, b) < 1e-3
for name, g in d.groups:
    piece, size = name.split('|')
    if size == '0': continue
    layer = ('^' if size == '38' else '') + size
    curves = [e for e in g if e.dxftype() in ('LINE', 'ARC', 'SPLINE', 'LWPOLYLINE')]
    outline = [p for e in curves if e.dxf.layer == layer for p in points(e)]
    segments = [(a, b) for e in curves if e.dxf.layer == layer for a, b in zip(points(e), points(e)[1:])]
    cuts = [e for e in curves if e.dxf.layer == layer + "'"]
    # Closed: the cut lines chain end to end into one loop.
    loop, rest = list(points(cuts[0])), cuts[1:]
    while rest and not close(loop[0], loop[-1]):
        nxt = next((c for c in rest if close(ends(c)[0], loop[-1]) or close(ends(c)[1], loop[-1])), None)
        if nxt is None: break
        rest.remove(nxt)
        p = points(nxt)
        loop += p if close(p[0], loop[-1]) else p[::-1]
    closed = not rest and close(loop[0], loop[-1])
    inside = Path(loop).contains_points(outline)
    # Along each cut line, away from its ends, the nearest outline point is 10 away.
    worst = 0
    for c in cuts:
        p = points(c)
        for q in p:
            if min(math.dist(q, v) for v in corners(c)) < 15: continue
            off = abs(min(toSegment(q, a, b) for a, b in segments) - 10)
            if off > worst: worst, at = off, q
    # The hems folded up: a closing line from the hem line (y = 0) down to the hem's cut line (y = -10).
    folds = sum(1 for c in cuts if c.dxftype() == 'LINE' and
                sorted(round(y, 6) for y in (c.dxf.start.y, c.dxf.end.y)) == [-10, 0])
    print('folds', name, folds)
    print('size', name, 'cuts', len(cuts), 'closed' if closed else 'open', 'inside', int(all(inside)),
          'within', int(worst < 0.05), round(worst, 4), at if worst else '')
print('entities', len(d.modelspace()))
)";

TEST_F(KrojaCadRun, SkirtPiecesGetClosedSeamAllowancesOutsideEverySize) {
  const fs::path skirt = dir_ / "skirt.dxf", refused = dir_ / "refused.dxf", reader = dir_ / "reader.py",
                 bad = dir_ / "bad.scr";
  std::ofstream(reader) << kReader;
  std::string transcript;
  ASSERT_EQ(runSkirtSample(skirt, transcript), 0) << transcript;
  const std::string seen =
      runShell("/usr/bin/python3 '" + reader.string() + "' '" + skirt.string() + "' 2>&1");
  EXPECT_NE(seen.find("errors 0"), std::string::npos) << seen;
  for (const char* size : {"38", "40", "42"}) {
    // The front's cut lines: its five edges' and the closing lines of its folded hem and squared waist; the
    // back's: its seven edges' and its folded hem's.
    for (const auto& [piece, cuts] : {std::pair{"Front", 7}, {"Back", 8}, {"Waistband", 1}}) {
      const std::string line = std::string("size ") + piece + "|" + size + " cuts " + std::to_string(cuts) +
                               " closed inside 1 within 1";
      EXPECT_NE(seen.find(line), std::string::npos) << line << "\n" << seen;
    }
    for (const char* piece : {"Front", "Back"}) {
      const std::string folded = std::string("folds ") + piece + "|" + size + " 1\n";
      EXPECT_NE(seen.find(folded), std::string::npos) << folded << seen;
    }
  }
  const size_t count = seen.find("entities ");
  ASSERT_NE(count, std::string::npos) << seen;
  const int drawn = std::stoi(seen.substr(count + 9));

  // A pick on nothing, a width of 0, and a line that is no piece's edge; then Escape.
  std::ofstream(bad) << "LINE\n1000,1000\n1100,1000\n\nKroja:AddCutLine\n2000,2000\nW\n0\n1050,1000\n^C\n";
  ASSERT_EQ(run("'" + skirt.string() + "' --lang en --script '" + bad.string() + "' --save '" +
                    refused.string() + "'",
                transcript),
            0)
      << transcript;
  for (const char* line : {"Nothing lies under the pick box.", "The width must be a number above 0.01",
                           "is not an edge of a piece between two grade points"})
    EXPECT_NE(transcript.find(line), std::string::npos) << line << "\n" << transcript;
  const std::string after =
      runShell("/usr/bin/python3 '" + reader.string() + "' '" + refused.string() + "' 2>&1");
  EXPECT_NE(after.find("entities " + std::to_string(drawn + 1) + "\n"), std::string::npos) << drawn << "\n"
                                                                                           << after;
}

}  // namespace
