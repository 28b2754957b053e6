// PlotE2ETest.cpp: a layout drawing made with the marker's classes — border, pieces of a model drawing,
// two of them crossing — checked by "Kroja:Layout:CheckIntersections" in krojacad, and the marked
// drawing read back by an outside DXF reader; and a layout made by a script in the parts repository.
#include <sys/wait.h>

#include <cstdlib>

#include "plot/Layout_drawer.h"
#include "tests/module/plot/PlotFixture.h"
#include "toolkit/BlockInsert.h"
#include "toolkit/TextLines.h"

namespace {

// Checks whole runs of the krojacad program from outside. A test prepares drawings with the
// fixture, writes a script, lets krojacad run it as a separate process and save a new DXF file,
// and then has this Python reader print what it finds there. The results are judged by searching
// the reader's text, the transcript and the saved files, so wording printed here and wording
// expected in the tests have to change together.
constexpr const char* kReader = R"(
import sys, ezdxf
d = ezdxf.readfile(sys.argv[1])
print('errors', len(d.audit().errors))
for e in d.modelspace():
    if e.dxftype() == 'POINT':
        print('point %.6f %.6f' % (e.dxf.location.x, e.dxf.location.y))
print('inserts', sum(1 for e in d.modelspace() if e.dxftype() == 'INSERT'))
for b in d.blocks:
    if b.block_record.has_xdata('Kroja_Layout'):
        print('piece block', b.name, ' '.join(str(t.value) for t in b.block_record.get_xdata('Kroja_Layout')))
)";

class PlotE2ETest : public PlotFixture {
 protected:
  static std::string Build() {
    const char* dir = std::getenv("KROJA_BUILD_DIR");
    // Without the variable the directory is derived from the running test program, two levels up:
    // /b/bin/tests gives /b, and krojacad is then expected at /b/bin/krojacad.
    return dir ? dir : std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path().string();
  }
  // krojacad on the drawing with the script, saving to `saved`: its exit code, the transcript in `out`.
  int krojacad(const std::string& drawing, const std::string& script, const std::string& saved, std::string& out) {
    const std::string transcript = (root_ / "transcript.txt").string();
    // Registry and application data are pointed into the test's own directory, so a run neither
    // reads nor changes the user's settings. English is fixed because the tests search for texts,
    // and the empty input gives a prompt an end of file instead of a wait. Errors are redirected
    // after the output and so land in the same transcript.
    const std::string cmd = "KROJA_REGISTRY='" + (root_ / "registry.txt").string() + "' KROJA_APPDATA='" +
                            (root_ / "e2e-appdata").string() + "' '" + Build() + "/bin/krojacad' '" + drawing +
                            "' --script '" + script + "' --save '" + saved + "' --lang en > '" + transcript +
                            "' 2>&1 < /dev/null";
    const int status = std::system(cmd.c_str());
    std::ifstream in(transcript);
    out.assign(std::istreambuf_iterator<char>(in), {});
    // system() returns a wait status, not the exit code: an exit with 3 arrives as 768 on Linux.
    // Anything but a normal exit becomes -1, which no test takes for success.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string outsideReader(const std::string& dxf) {
    writeFile(root_ / "reader.py", kReader);
    // Error output is joined in, so a Python failure such as a missing ezdxf appears in the
    // returned text and in the test's message. The exit code is not looked at; if the reader
    // cannot start, the text lacks the expected lines.
    const std::string cmd = "/usr/bin/python3 '" + (root_ / "reader.py").string() + "' '" + dxf + "' 2>&1";
    std::string seen;
    if (FILE* p = popen(cmd.c_str(), "r")) {
      char buffer[512];
      while (fgets(buffer, sizeof buffer, p)) seen += buffer;
      pclose(p);
    }
    return seen;
  }
};

TEST_F(PlotE2ETest, CheckIntersectionsInKrojacadMarksTheCrossingPieces) {
  WriteModel(path("model.dxf"), {ModelPiece(L"A", Rectangle(0, 0, 30, 10))});
  Kroja_Form_To_Plot piece(path("model.dxf").c_str(), L"", L"40", 0, Kroja_Form_To_Plot::kSewingLines);
  ASSERT_EQ(piece.LoadPart(L"A"), 0);
  Layout_drawer border;
  border.width = 100;
  border.length = 200;
  ASSERT_EQ(border.Draw(), 0);
  // The first two pieces cross at (65, 50) and (45, 55). The third covers (135, 45) to (165, 55),
  // away from both and inside the border.
  for (const ZcGePoint3d& at : {ZcGePoint3d(50, 50, 0), ZcGePoint3d(60, 55, 0), ZcGePoint3d(150, 50, 0)}) {
    ZcDbObjectId placed;
    ASSERT_EQ(InsertBlock(piece.BlockName(), at, ZcGeVector3d::kZAxis, 1, 0, placed), 0);
    ASSERT_EQ(Layout_drawer::MarkForm(placed), 0);
  }
  const std::string layout = zcwinToUtf8(path("layout.dxf")), marked = zcwinToUtf8(path("marked.dxf"));
  // krojacad works on the file and not on this drawing, so border and pieces have to be in place
  // before the save.
  ASSERT_EQ(db()->saveAs(path("layout.dxf").c_str()), Zcad::eOk);
  writeFile(root_ / "check.scr", "Kroja:Layout:CheckIntersections\n");

  std::string transcript;
  ASSERT_EQ(krojacad(layout, zcwinToUtf8(path("check.scr")), marked, transcript), 0) << transcript;
  const std::string seen = outsideReader(marked);
  for (const char* line : {"errors 0", "point 65.000000 50.000000", "point 45.000000 55.000000", "inserts 3",
                           "piece block model|A|40|S|S Form material="}) {
    EXPECT_NE(seen.find(line), std::string::npos) << line << "\n" << seen << transcript;
  }
  int marks = 0;
  // The search above only proves that the two points are present. Counting them also catches
  // surplus marks; each search starts one character after the last hit, so no hit is counted
  // twice.
  for (size_t at = seen.find("point "); at != std::string::npos; at = seen.find("point ", at + 1)) ++marks;
  EXPECT_EQ(marks, 2) << seen;  // the third piece lies clear of everything
}

TEST_F(PlotE2ETest, RepositoryDrivenByAScriptLaysOutPiecesAndRemembersItsList) {
  ModelPiece single{L"A", Rectangle(0, 0, 30, 10)}, pair{L"Sleeve", Rectangle(50, 0, 20, 10)};
  for (ModelPiece* p : {&single, &pair}) {
    p->grain = true;
    // Takes the first two outline points as the ends of the lower edge and stays 2 inside them: x
    // = 2 to 28 for A and 52 to 68 for Sleeve, at half the height of 10.
    p->grainFrom = ZcGePoint3d(p->outline[0].x + 2, 5, 0);
    p->grainTo = ZcGePoint3d(p->outline[1].x - 2, 5, 0);
  }
  pair.mode = Kroja_Part::kLeftRightPair;
  WriteModel(path("jacket.dxf"), {single, pair});
  // No piece is loaded in this test, so krojacad has to build the blocks from the model itself.
  ASSERT_EQ(db()->saveAs(path("empty.dxf").c_str()), Zcad::eOk);
  const std::string model = zcwinToUtf8(path("jacket.dxf")), repository = zcwinToUtf8(path("jacket.krm"));
  // The lines are consumed in order, so each path must directly follow the click that asks for it.
  // Of the three double clicks in column 2, the size 38 column, one places A from row 0 and two
  // place the right and the left Sleeve from row 1. The command is then started a second time to
  // show what the list remembers.
  writeFile(root_ / "repository.scr", "Kroja:Repository\nclick 1006\n" + model +
                                          "\nselect 1009 1\nprop 1001 Width 100\nprop 1001 Length 500\n"
                                          "click 1008\n" + repository +
                                          "\ndblclick 12000 0 2\ndblclick 12000 1 2\ndblclick 12000 1 2\nclick 8\n"
                                          "Kroja:Repository\nshow\nclose\n");
  std::string transcript;
  const std::string layout = zcwinToUtf8(path("layout.dxf"));
  ASSERT_EQ(krojacad(zcwinToUtf8(path("empty.dxf")), zcwinToUtf8(path("repository.scr")), layout, transcript), 0)
      << transcript;
  // The reopened dialog shows what is left: nothing of either piece in size 38, all of size 40.
  const size_t reopened = transcript.rfind("Dialog 12000 \"Kroja\"");
  ASSERT_NE(reopened, std::string::npos) << transcript;
  // A pair shows its count for each side, so 0:0 means that both sleeves of size 38 are used up
  // and 1:1 that both of size 40 remain.
  for (const char* row : {"0 | jacket | A | 0 | 1 |", "1 | jacket | Sleeve | 0:0 | 1:1 |"})
    EXPECT_NE(transcript.find(row, reopened), std::string::npos) << row << "\n" << transcript;
  const std::string seen = outsideReader(layout);
  for (const char* line : {"errors 0", "inserts 3", "piece block jacket|A|38|S|S Form", "piece block jacket|Sleeve|38|R|S",
                           "piece block jacket|Sleeve|38|L|S"})
    EXPECT_NE(seen.find(line), std::string::npos) << line << "\n" << seen << transcript;
  CStringArray lines;
  ASSERT_TRUE(ReadLines(path("jacket.krm").c_str(), lines));
  // The four entries are two pieces in two sizes each; placing pieces uses up counts but removes
  // no entry.
  EXPECT_EQ(lines.GetSize(), 6);  // width, length and four entries
}

}  // namespace
