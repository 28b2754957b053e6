// DemoE2ETest.cpp: the demo as a new user runs it — scripts/demo on this build — and what it leaves: the
// skirt's model drawing and its marker read back by an outside DXF reader, the pictures of both drawings and
// of every dialog the scripts opened, and the marker's figures it prints.
#include <cmath>
#include <map>
#include <vector>

#include "KrojaCadRun.h"
#include "PictureColours.h"

namespace {

// The marker as the outside reader sees it: every placed piece (a reference of a block named model | piece
// | size | side | lines) with its box, the piece labels, the layout label and the overlap marks.
constexpr const char* kMarkerReader = R"(
import sys, ezdxf
from ezdxf import bbox
d = ezdxf.readfile(sys.argv[1])
print('errors', len(d.audit().errors))
msp = d.modelspace()
for e in msp.query('INSERT'):
    texts = {a.dxf.tag: a.dxf.text for a in e.attribs}
    if e.dxf.name.count('|') == 4:
        box = bbox.extents([e])
        print('piece', e.dxf.name, '%.3f %.3f %.3f %.3f' % (box.extmin.x, box.extmin.y, box.extmax.x, box.extmax.y))
    elif 'PART' in texts:
        print('label', texts['MODEL'], texts['PART'], texts['SIZE'], texts['MATERIAL'])
    elif 'EFFICIENCY' in texts:
        print('layout', texts['MODEL'], texts['WIDTH'], texts['LENGTH'], texts['PIECES'])
for p in msp.query('POINT'):
    print('mark %.3f %.3f' % (p.dxf.location.x, p.dxf.location.y))
)";

// The model drawing: the audit, the pieces' size groups and what lies on the cut-line layers.
constexpr const char* kModelReader = R"(
import sys, ezdxf
d = ezdxf.readfile(sys.argv[1])
print('errors', len(d.audit().errors))
print('groups', ' '.join(sorted(name for name, g in d.groups)))
for layer in ("^38'", "40'", "42'"):
    print('cut lines', layer, len(d.modelspace().query('*[layer=="%s"]' % layer)))
)";

struct PlacedPiece {
  std::string name;
  double x0, y0, x1, y1;
};

std::vector<PlacedPiece> PlacedPieces(const std::string& seen) {
  std::vector<PlacedPiece> pieces;
  std::istringstream lines(seen);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("piece ", 0) != 0) continue;
    std::istringstream fields(line.substr(6));
    PlacedPiece p;
    fields >> p.name >> p.x0 >> p.y0 >> p.x1 >> p.y1;
    pieces.push_back(p);
  }
  return pieces;
}

class DemoRun : public KrojaCadRun {
 protected:
  std::string reader(const char* script, const fs::path& dxf) {
    const fs::path file = dir_ / "reader.py";
    std::ofstream(file) << script;
    return runShell("/usr/bin/python3 '" + file.string() + "' '" + dxf.string() + "' 2>&1");
  }
};

TEST_F(DemoRun, TheRoadOfTheSkirtFromModelToMarker) {
  const fs::path out = dir_ / "out";
  const std::string printed = runShell("KROJA_DEMO_SETUP=0 KROJA_BUILD='" + build_.string() + "' '" +
                                       (source_ / "scripts" / "demo").string() + "' '" + out.string() + "' 2>&1");
  ASSERT_NE(printed.find("demo: wrote " + (out / "skirt-marker.dxf").string()), std::string::npos) << printed;

  // The model: every piece in every size, with cut lines in every size's cut-line layer.
  const std::string model = reader(kModelReader, out / "skirt.dxf");
  EXPECT_NE(model.find("errors 0"), std::string::npos) << model;
  EXPECT_NE(model.find("Back|0 Back|38 Back|40 Back|42 Front|0 Front|38 Front|40 Front|42 Waistband|0"),
            std::string::npos) << model;
  for (const char* layer : {"^38'", "40'", "42'"})
    EXPECT_EQ(model.find(std::string("cut lines ") + layer + " 0\n"), std::string::npos) << layer << "\n" << model;

  // The marker: in each of the sizes 38 (the base size), 40 and 42 the front and back as a pair and one
  // waistband, 15 pieces that lie apart inside the fabric 1500 wide, each with its label.
  const std::string marker = reader(kMarkerReader, out / "skirt-marker.dxf");
  EXPECT_NE(marker.find("errors 0"), std::string::npos) << marker;
  const std::vector<PlacedPiece> pieces = PlacedPieces(marker);
  std::map<std::string, int> counts;
  double used = 0;
  for (const PlacedPiece& p : pieces) {
    ++counts[p.name];
    used = std::max(used, p.x1);
    EXPECT_GE(p.x0, -1e-6) << p.name;
    EXPECT_GE(p.y0, -1e-6) << p.name;
    EXPECT_LE(p.y1, 1500 + 1e-6) << p.name;
  }
  for (const char* size : {"38", "40", "42"}) {
    const std::string s = size;
    for (const std::string& name : {"skirt|Front|" + s + "|R|B", "skirt|Front|" + s + "|L|B", "skirt|Back|" + s + "|R|B",
                                    "skirt|Back|" + s + "|L|B", "skirt|Waistband|" + s + "|S|B"}) {
      EXPECT_EQ(counts[name], 1) << name << "\n" << marker;
      EXPECT_NE(marker.find("label skirt " + name.substr(6, name.find('|', 6) - 6) + " " + s + " Wełna"),
                std::string::npos) << name << "\n" << marker;
    }
  }
  ASSERT_EQ(pieces.size(), 15u) << marker;
  for (size_t i = 0; i < pieces.size(); ++i)
    for (size_t j = i + 1; j < pieces.size(); ++j) {
      const PlacedPiece &a = pieces[i], &b = pieces[j];
      const bool apart = a.x1 <= b.x0 + 1e-6 || b.x1 <= a.x0 + 1e-6 || a.y1 <= b.y0 + 1e-6 || b.y1 <= a.y0 + 1e-6;
      EXPECT_TRUE(apart) << a.name << " and " << b.name;
    }
  // No piece crosses another: the overlap marks are only where the search laid pieces against the fabric's
  // edges and where the closing line touches the farthest pieces.
  int marks = 0;
  std::istringstream lines(marker);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("mark ", 0) != 0) continue;
    ++marks;
    double x = 0, y = 0;
    std::istringstream(line.substr(5)) >> x >> y;
    const bool onEdge = std::fabs(x) < 1e-3 || std::fabs(y) < 1e-3 || std::fabs(y - 1500) < 1e-3;
    EXPECT_TRUE(onEdge || std::fabs(x - used) < 1e-3) << line;
  }
  EXPECT_GT(marks, 0) << marker;

  // The figures printed are the layout label's, and the used length is where the farthest piece ends.
  const size_t lengthAt = printed.find("used length is "), efficiencyAt = printed.find("its efficiency ");
  ASSERT_NE(lengthAt, std::string::npos) << printed;
  ASSERT_NE(efficiencyAt, std::string::npos) << printed;
  const std::string length = printed.substr(lengthAt + 15, printed.find(',', lengthAt) - lengthAt - 15);
  EXPECT_NEAR(std::stod(length), used, 0.01) << printed;
  const double efficiency = std::stod(printed.substr(efficiencyAt + 15));
  EXPECT_GT(efficiency, 60) << printed;  // the waistbands laid out first, in the corner
  EXPECT_LT(efficiency, 100) << printed;
  EXPECT_NE(marker.find("layout skirt-marker 1500.00 " + length + " 15"), std::string::npos) << marker;

  // The pictures: both drawings in the sizes' colours (^38 red, 40 green, 42 blue) on white paper, and every
  // dialog the scripts opened.
  for (const char* drawing : {"skirt.png", "skirt-marker.png"}) {
    const PictureColours picture = pictureColours(out / drawing);
    ASSERT_TRUE(picture.read) << drawing;
    for (long pixels : {picture.red, picture.green, picture.blue}) EXPECT_GT(pixels, 1000) << drawing;
    EXPECT_GT(picture.white, picture.red + picture.green + picture.blue) << drawing;
  }
  for (const char* dialog : {"grading-rules", "grades", "notch", "hole", "description", "part-set", "repository",
                             "layout-label"}) {
    const PictureColours picture = pictureColours(out / (std::string(dialog) + "-dialog.png"));
    ASSERT_TRUE(picture.read) << dialog;
    EXPECT_GT(picture.width, 300) << dialog;
    EXPECT_GT(picture.other, 1000) << dialog;  // frames, texts and buttons in greys
  }
}

}  // namespace
