// LayoutFileTest.cpp: repository and layout size files written and read back, each format read by the
// other, the numbers' forms, and damaged or hostile files refused by name with the layout left as it was.
#include <unistd.h>

#include "plot/Layout_saver.h"
#include "tests/module/plot/PlotFixture.h"
#include "toolkit/TextLines.h"

namespace {

// Checks the two layout file classes: Layout_KRM, which keeps the sheet size and a list of
// entries, and Layout_KRL, which keeps the size alone. SetUp writes the drawing coat.dxf with one
// piece, BACK, to which the entries refer, since a load looks into the named model for the piece's
// record. Some tests save and load again; others write the text by hand to show which irregular
// lines are accepted and which files are refused. Load returns 0 on success, and the messages are
// looked up in the transcript.
class LayoutFileTest : public PlotFixture {
 protected:
  void SetUp() override {
    PlotFixture::SetUp();
    ModelPiece back{L"BACK", Rectangle(0, 0, 20, 10)};
    // A saved entry line has no field for the mode, so a pair found after loading can only have
    // come from this drawing.
    back.mode = Kroja_Part::kLeftRightPair;
    WriteModel(path("coat.dxf"), {back});
  }
  // Read in binary mode, so that the byte order mark and the zero bytes of UTF-16 arrive
  // unchanged.
  static std::string bytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static void writeUtf8(const std::filesystem::path& p, const std::string& text) { writeFile(p, text); }
  Layout_entry entry(const wchar_t* piece, const wchar_t* size, int quantity, double rotation) const {
    Layout_entry e;
    e.modelPath = path("coat.dxf").c_str();
    e.piece = Kroja_Part(piece, 0, 1);
    e.sizeName = size;
    e.quantity = quantity;
    e.rotation = rotation;
    return e;
  }
};

TEST_F(LayoutFileTest, SizeFileIsTwoLinesOfUtf16WithFourDecimals) {
  Layout_KRL size;
  EXPECT_EQ(size.extension, L"krl");
  EXPECT_EQ(size.filter, L"*.krl");
  size.width = 150;
  size.length = 320.5;
  size.path = path("layout.krl").c_str();
  ASSERT_TRUE(size.Save());
  ASSERT_TRUE(size.Save());  // saving again writes the same file, not the header twice
  const std::string file = bytes(root_ / "layout.krl");
  ASSERT_GE(file.size(), 2u);
  // FF FE is the byte order mark of little-endian UTF-16. The casts are needed because a plain
  // char may be signed, and 0xFF would then compare as -1.
  EXPECT_EQ(static_cast<unsigned char>(file[0]), 0xFF);
  EXPECT_EQ(static_cast<unsigned char>(file[1]), 0xFE);
  CStringArray lines;
  ASSERT_TRUE(ReadLines(path("layout.krl").c_str(), lines));
  ASSERT_EQ(lines.GetSize(), 2);
  EXPECT_EQ(lines[0], L"150.0000");
  EXPECT_EQ(lines[1], L"320.5000");
}

TEST_F(LayoutFileTest, RepositoryRoundTripWithPieceRecordsFromTheModel) {
  Layout_KRM saved;
  EXPECT_EQ(saved.extension, L"krm");
  saved.width = 150;
  saved.length = 1000;
  saved.Add(entry(L"BACK", L"40", 2, 180));
  saved.Add(entry(L"FRONT", L"^38", 1, 90.5));
  saved.path = path("coat.krm").c_str();
  ASSERT_TRUE(saved.Save());
  CStringArray lines;
  ASSERT_TRUE(ReadLines(path("coat.krm").c_str(), lines));
  // The width and the length take a line each, and each of the two entries one more.
  ASSERT_EQ(lines.GetSize(), 4);
  // The fields are model, piece, size, quantity and rotation. The rotation has two decimals, so
  // 90.5 comes back exactly, while a finer angle would be rounded.
  EXPECT_EQ(lines[2], path("coat.dxf") + L";BACK;40;2;180.00");

  Layout_KRM loaded;
  ASSERT_EQ(loaded.Load(path("coat.krm").c_str()), 0);
  EXPECT_EQ(loaded.width, 150);
  EXPECT_EQ(loaded.length, 1000);
  ASSERT_EQ(loaded.Count(), 2);
  EXPECT_EQ(loaded.At(0).piece.name, L"BACK");
  EXPECT_EQ(loaded.At(0).piece.mode, Kroja_Part::kLeftRightPair);  // from the model's record
  EXPECT_EQ(loaded.At(0).quantity, 2);
  EXPECT_DOUBLE_EQ(loaded.At(0).rotation, 180);
  EXPECT_EQ(loaded.At(1).piece.name, L"FRONT");  // the model has no such record: name kept, mode 0
  EXPECT_EQ(loaded.At(1).piece.mode, 0);
  EXPECT_EQ(loaded.At(1).sizeName, L"^38");
  EXPECT_DOUBLE_EQ(loaded.At(1).rotation, 90.5);
  // With two entries the valid indices are 0 and 1; the first one past the end throws.
  EXPECT_THROW(loaded.At(2), std::out_of_range);
}

TEST_F(LayoutFileTest, EachFormatReadsTheOthersHeader) {
  Layout_KRM repository;
  repository.width = 140;
  repository.length = 600;
  repository.Add(entry(L"BACK", L"40", 1, 0));
  repository.path = path("r.krm").c_str();
  ASSERT_TRUE(repository.Save());
  Layout_KRL size;
  // The size reader takes the first two lines and is not disturbed by the entry line after them.
  ASSERT_EQ(size.Load(path("r.krm").c_str()), 0);
  EXPECT_EQ(size.width, 140);
  EXPECT_EQ(size.length, 600);
  size.path = path("s.krl").c_str();
  ASSERT_TRUE(size.Save());
  Layout_KRM fromSize;
  // The other way round, a file with nothing after its two size lines is a valid repository
  // without entries.
  ASSERT_EQ(fromSize.Load(path("s.krl").c_str()), 0);
  EXPECT_EQ(fromSize.width, 140);
  EXPECT_EQ(fromSize.Count(), 0);
}

TEST_F(LayoutFileTest, NumbersAndFieldsAsTheyComeInRepositoryLines) {
  const std::string model = zcwinToUtf8(path("coat.dxf"));
  // A comma passes as the decimal sign, so 1,5 is read as 1.5. The first entry has no quantity
  // field. The second has three empty fields, which drop out and leave model, BACK, 38, abc and
  // 1,25. The third ends after the size.
  writeUtf8(root_ / "in.krm", "1,5\n200\n" + model + ";BACK;40;180.00\n;;" + model + ";;BACK;38;abc;1,25\n" +
                                  model + ";BACK;42\n");
  Layout_KRM loaded;
  ASSERT_EQ(loaded.Load(path("in.krm").c_str()), 0);
  EXPECT_DOUBLE_EQ(loaded.width, 1.5);
  ASSERT_EQ(loaded.Count(), 3);
  EXPECT_EQ(loaded.At(0).quantity, 180);  // the rotation in the quantity's place: its leading integer
  EXPECT_DOUBLE_EQ(loaded.At(0).rotation, 0);
  EXPECT_EQ(loaded.At(1).modelPath, path("coat.dxf"));  // empty fields are skipped
  EXPECT_EQ(loaded.At(1).quantity, 1);                  // not a number
  EXPECT_DOUBLE_EQ(loaded.At(1).rotation, 1.25);
  // A quantity that is missing counts as one piece, just like one that cannot be read.
  EXPECT_EQ(loaded.At(2).quantity, 1);
}

TEST_F(LayoutFileTest, DamagedOrHostileFilesAreRefusedByNameAndChangeNothing) {
  const std::string model = zcwinToUtf8(path("coat.dxf"));
  // The first six spoil the size lines: too few, no numbers, a negative or an overflowing value.
  // The rest have a good header and one bad entry line: a bar or backslashes in the piece name, a
  // slash in the size, no size at all, a negative quantity, an overflowing rotation or a line of
  // 40000 characters. Both 1e400 and the 400 nines exceed the largest double, about 1.8e308.
  const struct {
    const char* file;
    std::string text;
  } cases[] = {
      {"short.krm", "150\n"},
      {"empty.krm", ""},
      {"words.krm", "wide\nlong\n"},
      {"drawing.krm", "  0\nSECTION\n  2\nHEADER\n"},
      {"negative.krm", "-150\n300\n"},
      {"huge.krm", "1e400\n99999999999999999999\n"},
      {"bar.krm", "150\n300\n" + model + ";BA|CK;40;1;0\n"},
      {"slash.krm", "150\n300\n" + model + ";..\\..\\x;40;1;0\n"},
      {"size.krm", "150\n300\n" + model + ";BACK;4/0;1;0\n"},
      {"truncated.krm", "150\n300\n" + model + ";BACK\n"},
      {"quantity.krm", "150\n300\n" + model + ";BACK;40;-3;0\n"},
      {"rotation.krm", "150\n300\n" + model + ";BACK;40;1;" + std::string(400, '9') + "\n"},
      {"longline.krm", "150\n300\n" + std::string(40000, 'x') + "\n"},
  };
  for (const auto& c : cases) {
    writeUtf8(root_ / c.file, c.text);
    Layout_KRM layout;
    // No case file holds 7 or 8, so finding them after the load shows that the object was left
    // alone; zeros could also come from a reset.
    layout.width = 7;
    layout.length = 8;
    const std::wstring file = path(c.file);
    EXPECT_NE(layout.Load(file.c_str()), 0) << c.file;
    EXPECT_EQ(layout.width, 7) << c.file;
    EXPECT_EQ(layout.length, 8) << c.file;
    EXPECT_EQ(layout.Count(), 0) << c.file;
    // The full path is part of the text looked for, so the message of an earlier case cannot
    // satisfy a later one.
    EXPECT_NE(transcript().find(L"The repository file " + file + L" is refused"), std::wstring::npos) << c.file;
  }
  // A file of 100 MB is not read at all.
  const std::filesystem::path big = root_ / "big.krm";
  writeUtf8(big, "150\n300\n");
  // Extends the file to 104,857,600 bytes, with zeros after the two valid size lines, without the
  // test having to write that much.
  ASSERT_EQ(::truncate(big.c_str(), 100L * 1024 * 1024), 0);
  Layout_KRL layout;
  EXPECT_EQ(layout.Load(big.wstring().c_str()), Layout_saver::kUnreadable);
  EXPECT_NE(transcript().find(L"The layout file " + big.wstring() + L" is refused"), std::wstring::npos);
  // A file that does not exist gives the same code as the oversized one; only the message tells
  // them apart.
  EXPECT_EQ(layout.Load(path("none.krl").c_str()), Layout_saver::kUnreadable);
  EXPECT_NE(transcript().find(L"The layout file cannot be read:\n" + path("none.krl")), std::wstring::npos);
}

TEST_F(LayoutFileTest, UnreadableModelsAndUnsavableNamesAreNamed) {
  writeUtf8(root_ / "gone.krm", "150\n300\n" + zcwinToUtf8(path("gone.dxf")) + ";BACK;40;2;0\n");
  Layout_KRM loaded;
  // A model drawing that cannot be found costs a message and not the load: the result is 0 and the
  // entry stays in the list.
  ASSERT_EQ(loaded.Load(path("gone.krm").c_str()), 0);
  ASSERT_EQ(loaded.Count(), 1);
  EXPECT_EQ(loaded.At(0).piece.name, L"BACK");  // the name as the file gives it
  EXPECT_NE(transcript().find(L"The model drawing " + path("gone.dxf") + L" named in the repository file"),
            std::wstring::npos);
  // Saved again (the repository dialog saves after every change), the entry reads back whole.
  loaded.path = path("again.krm").c_str();
  ASSERT_TRUE(loaded.Save());
  Layout_KRM again;
  ASSERT_EQ(again.Load(path("again.krm").c_str()), 0);
  ASSERT_EQ(again.Count(), 1);
  EXPECT_EQ(again.At(0).piece.name, L"BACK");
  EXPECT_EQ(again.At(0).sizeName, L"40");
  EXPECT_EQ(again.At(0).quantity, 2);

  Layout_KRM unsavable;
  unsavable.path = path("semi.krm").c_str();
  // Written out, this name would split at the semicolon and be read back as piece BA in size CK
  // with quantity 40, so Save returns false and leaves no file.
  unsavable.Add(entry(L"BA;CK", L"40", 1, 0));
  EXPECT_FALSE(unsavable.Save());
  EXPECT_FALSE(std::filesystem::exists(root_ / "semi.krm"));
  EXPECT_NE(transcript().find(L"\"BA;CK\" holds a field separator"), std::wstring::npos);
}

TEST_F(LayoutFileTest, OpenAsksForAnExistingFileWithTheSettingsFilter) {
  Layout_KRL written;
  written.width = 10;
  written.length = 20;
  written.path = path("chosen.krl").c_str();
  ASSERT_TRUE(written.Save());
  Layout_KRL opened;
  // The reply has to be queued before Open asks for the file.
  answer({path("chosen.krl")});
  ASSERT_EQ(opened.Open(), 0);
  EXPECT_EQ(opened.Path(), path("chosen.krl"));
  EXPECT_EQ(opened.length, 20);
  EXPECT_NE(transcript().find(L"krl (*.krl)"), std::wstring::npos) << zcwinToUtf8(transcript());
  Layout_KRL cancelled;
  answer({L"^C"});
  // Cancelling has a code of its own, so a caller can tell it from a file that could not be read.
  EXPECT_EQ(cancelled.Open(), Layout_saver::kCancelled);
}

}  // namespace
