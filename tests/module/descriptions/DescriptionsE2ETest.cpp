// DescriptionsE2ETest.cpp: krojacad runs the skirt sample, which labels every piece in the label dialog and
// draws the part-set sheet; an outside DXF reader checks each size's label and the sheet's table (the two
// pairs count twice: a total of 5).
#include "../../e2e/KrojaCadRun.h"

namespace {

constexpr const char* kReader = R"(
import sys, ezdxf
d = ezdxf.readfile(sys.argv[1])
print('errors', len(d.audit().errors))
for name, g in d.groups:
    for e in g:
        if e.dxftype() == 'INSERT' and e.dxf.name == 'PartDescription':
            a = {x.dxf.tag: x.dxf.text for x in e.attribs}
            print('label', name, e.dxf.layer, a['PART'], a['SIZE'], a['MATERIAL'], a['MODEL'])
print('tables', len(d.modelspace().query('ACAD_TABLE')))
# The table's cell texts, row by row, as the file holds them (group code 1 of the table entity).
lines = open(sys.argv[1], encoding='utf-8').read().split('\n')
start = next(k for k in range(len(lines) - 1) if lines[k].strip() == '0' and lines[k + 1].strip() == 'ACAD_TABLE')
cells, k = [], start + 2
while k < len(lines) - 1 and lines[k].strip() != '0':
    if lines[k].strip() == '1':
        cells.append(lines[k + 1].strip())
    k += 2
for row in range(len(cells) // 5):
    print('row', '|'.join(cells[row * 5:row * 5 + 5]))
for e in d.modelspace().query('INSERT[name=="PartSetHeader"]'):
    a = {x.dxf.tag: x.dxf.text for x in e.attribs}
    print('header', a['MODEL'], a['SIZES'], a['BASESIZE'])
for e in d.modelspace().query('MTEXT'):
    print('note', e.text)
)";

TEST_F(KrojaCadRun, SkirtPiecesAreLabelledInEverySizeAndListedInThePartSet) {
  const fs::path dxf = dir_ / "skirt.dxf", reader = dir_ / "reader.py";
  std::ofstream(reader) << kReader;
  std::string transcript;
  ASSERT_EQ(runSkirtSample(dxf, transcript), 0) << transcript;
  for (const char* wrong : {"Pusty tekst", "es: ", "It's not possible"})
    EXPECT_EQ(transcript.find(wrong), std::string::npos) << wrong << "\n" << transcript;
  // The table's rows as the dialog showed them: the front and back pairs and the single waistband.
  EXPECT_NE(transcript.find("0 | 1 | Front | Wełna | 1 | Para lewa-prawa |"), std::string::npos)
      << transcript;
  EXPECT_NE(transcript.find("2 | 3 | Waistband | Wełna | 1 | Jedna |"), std::string::npos) << transcript;

  const std::string seen = runShell("/usr/bin/python3 '" + reader.string() + "' '" + dxf.string() + "' 2>&1");
  for (const char* line :
       {"errors 0", "label Front|0 0 Front 0 Wełna skirt", "label Front|38 ^38 Front ^38 Wełna",
        "label Front|40 40 Front 40 Wełna", "label Back|42 42 Back 42 Wełna",
        "label Waistband|40 40 Waistband 40 Wełna", "header skirt 38,40,42 38", "note Krój na prosto",
        "tables 1", "row 1|Front|Wełna|Para lewa-prawa|1", "row 3|Waistband|Wełna|Jedna|1",
        "row Razem||||5"}) {
    EXPECT_NE(seen.find(line), std::string::npos) << line << "\n" << seen;
  }
}

}  // namespace
