// PiecesE2ETest.cpp: krojacad runs the skirt sample — three pieces made with "Kroja:Form", given
// three sizes by the grading-rules dialog, each with its grain line — and the saved drawing is read back by
// an outside DXF reader.
#include "../../e2e/KrojaCadRun.h"
#include "../../e2e/PictureColours.h"

namespace {

// What the outside reader sees: the audit, the groups with their sizes, the piece records' extended data
// and the layers.
constexpr const char* kReader = R"(
import sys, ezdxf
d = ezdxf.readfile(sys.argv[1])
print('errors', len(d.audit().errors))
for name, g in d.groups:
    print('group', name, len(g))
kroja = d.rootdict.get('Kroja')
for key, rec in kroja.items():
    tags = rec.get_xdata('KrojaPart')
    print('record', key, ' '.join(str(t.value) for t in tags))
print('layers', ' '.join(sorted(l.dxf.name for l in d.layers)))
print('inserts', sum(1 for e in d.modelspace() if e.dxftype() == 'INSERT'))
print('leaders', sum(1 for e in d.modelspace() if e.dxftype() == 'LEADER'))
)";

TEST_F(KrojaCadRun, SkirtSampleMakesGradedPiecesThatAnOutsideReaderOpens) {
  const fs::path dxf = dir_ / "skirt.dxf", png = dir_ / "skirt.png", reader = dir_ / "reader.py";
  std::ofstream(reader) << kReader;

  std::string transcript;
  ASSERT_EQ(runSkirtSample(dxf, transcript, png), 0) << transcript;
  EXPECT_EQ(transcript.find("Kroja:Form: "), std::string::npos)
      << transcript;  // not the pending-command line

  const std::string seen = runShell("/usr/bin/python3 '" + reader.string() + "' '" + dxf.string() + "' 2>&1");
  EXPECT_NE(seen.find("errors 0"), std::string::npos) << seen;
  // Each group: the outline, its grade points, the grain line and the label; in every size of the front
  // and the back also a hip point, the side seam's second part and the side seam's notch. The back also
  // has its dart's two legs and the hole at its tip in every group, and in every size the dart's three
  // grade points and the two more parts of the waist they split. Every size also has a cut line along
  // each edge (five on the front, seven on the back, one round the waistband) and the closing lines of
  // the corners in other shapes (the front's folded hem and squared waist, the back's folded hem).
  for (const char* line : {"group Front|0 10", "group Front|38 20", "group Front|40 20", "group Front|42 20",
                           "group Back|0 13", "group Back|38 29", "group Back|42 29", "group Waistband|0 7",
                           "group Waistband|42 8", "record Front Front 1 1", "record Back Back 1 1",
                           "record Waistband Waistband 0 1", "layers 0 40 40' 42 42' DEFPOINTS ^38 ^38'",
                           // Among the inserts: 12 labels, the part-set header, 8 notches (the two previews
                           // and their copies), 4 holes, the dart symbol and the dart's 9 grade points.
                           "inserts 91", "leaders 12"}) {
    EXPECT_NE(seen.find(line), std::string::npos) << line << "\n" << seen;
  }
  // The picture shows the pieces' outlines: each size in its layer's colour (^38 red, 40 green, 42 blue), on
  // white paper, across the whole picture, and not filled.
  const PictureColours picture = pictureColours(png);
  ASSERT_TRUE(picture.read);
  for (long pixels : {picture.red, picture.green, picture.blue}) EXPECT_GT(pixels, 1000);
  EXPECT_GT(picture.white, 20 * picture.blue);
  EXPECT_GT(picture.right - picture.left, picture.width * 9 / 10);
  EXPECT_GT(picture.bottom - picture.top, picture.height * 9 / 10);
}

}  // namespace
