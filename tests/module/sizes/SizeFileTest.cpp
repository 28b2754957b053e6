// SizeFileTest.cpp: size-table files in both formats — the lines written, what is read back and what is
// refused — and the choice of format by the file's extension.
#include <gtest/gtest.h>

#include "grading/Kroja_Sizes_KRS.h"
#include "grading/Kroja_Sizes_ToFile.h"
#include "grading/Kroja_Sizes_VEAEVN.h"
#include "tests/module/sizes/SizesFixture.h"

namespace {

// Tests the two size-table formats first in memory and then through real files. Written fills a
// format's sizes and compares the lines that Write leaves; Read fills the lines and compares the
// sizes that Read leaves. Sizes are compared as text from Describe, name/colour with ^ before a
// base size, so 38 in colour 5 as base reads ^38/5. The derived fixture hands the same tables to
// Kroja_Sizes_ToFile, which picks the format by extension, and checks bytes on disk, messages and
// what happens to the caller's table.
class SizeFileTest : public SizesFixture {
 protected:
  static std::vector<Kroja_Size> Table(std::initializer_list<Kroja_Size> sizes) { return sizes; }

  template <class Format>
  static std::vector<std::wstring> Written(const std::vector<Kroja_Size>& sizes) {
    Format format;
    format.sizes = sizes;
    format.Write();
    std::vector<std::wstring> lines;
    for (const CString& line : format.lines) lines.push_back(line.str());
    return lines;
  }

  // Returns the Describe text, not the names alone, so a wrong colour or a lost base mark fails
  // the comparison as well.
  template <class Format>
  static std::vector<std::wstring> Read(std::initializer_list<const wchar_t*> lines) {
    Format format;
    for (const wchar_t* line : lines) format.lines.Add(line);
    format.Read();
    return Describe(format.sizes);
  }

  // The names climb evenly by 2, so this table fits the range form of the keyword format; the
  // colours differ from the default 7, so a format that drops them is noticed.
  const std::vector<Kroja_Size> numeric_ = Table({{1, L"36", false}, {5, L"38", true}, {3, L"40", false}});
  const std::vector<Kroja_Size> letters_ = Table({{1, L"S", false}, {2, L"M", true}, {3, L"L", false}});
};

// A line is the name, a space and the colour, with * before the base size. Colours survive the
// round trip here, unlike in the keyword format.
TEST_F(SizeFileTest, OwnFormatRoundTrip) {
  const auto lines = Written<Kroja_Sizes_KRS>(numeric_);
  EXPECT_EQ(lines, (std::vector<std::wstring>{L"36 1", L"*38 5", L"40 3"}));
  Kroja_Sizes_KRS format;
  for (const std::wstring& line : lines) format.lines.Add(line);
  format.Read();
  EXPECT_EQ(Describe(format.sizes), Describe(numeric_));
}

// A line needs exactly two parts: 38 has one and X L 5 has three, so both are dropped. A colour
// that is no number or out of range (x, -1, 300) keeps the size but gives it 7. Only spaces
// separate the parts, so the tab in the last line stays in the name.
TEST_F(SizeFileTest, OwnFormatSkipsLinesThatAreNotNameAndColour) {
  EXPECT_EQ(Read<Kroja_Sizes_KRS>({L"38", L"X L 5", L"", L"  42   2  ", L"*44 x", L"46 -1", L"48 300", L"*M\t 4"}),
            (std::vector<std::wstring>{L"42/2", L"^44/7", L"46/7", L"48/7", L"^M\t/4"}));
}

// The lines after the keyword are first size and step, base, and last size: 34, step 2, up to 42
// gives five sizes. A base the steps never hit, such as 39 or xl, leaves the table without a base,
// and a last size between two steps ends it below: 41 stops at 40.
TEST_F(SizeFileTest, KeywordFormatRange) {
  EXPECT_EQ(Read<Kroja_Sizes_VEAEVN>({L"numeric", L" 34\t  2 ", L"*38", L"42"}),
            (std::vector<std::wstring>{L"34/7", L"36/7", L"^38/7", L"40/7", L"42/7"}));
  EXPECT_EQ(Read<Kroja_Sizes_VEAEVN>({L"numeric", L"34 2", L"*39", L"41"}),
            (std::vector<std::wstring>{L"34/7", L"36/7", L"38/7", L"40/7"}));
  EXPECT_EQ(Read<Kroja_Sizes_VEAEVN>({L"numeric", L"34 2", L"*xl", L"38"}),
            (std::vector<std::wstring>{L"34/7", L"36/7", L"38/7"}));
}

// Refusal shows only as an empty size list. The keyword is case-sensitive, so Alpha fails, and
// alpha without names gives nothing to list.
TEST_F(SizeFileTest, KeywordFormatRefusals) {
  const std::vector<std::vector<const wchar_t*>> refused = {
      {L"numeric", L"34 2", L"38", L"42"},          // the base line lacks "*"
      {L"numeric", L"34 2", L"*38", L"42", L"44"},  // five lines
      {L"numeric", L"34", L"*38", L"42"},           // no step
      {L"numeric", L"34 x", L"*38", L"42"},         // a step that is no number
      {L"numeric", L"34 0", L"*38", L"42"},         // a step that never ends
      {L"numeric", L"34 -2", L"*38", L"42"},
      {L"numeric", L"44 2", L"*38", L"42"},         // first above last
      {L"numeric", L"0 1", L"*1", L"2000000"},      // more sizes than any table holds
      {L"numeric", L"36", L"*38", L"40"},           // what the writer makes of a numeric table
      {L"Alpha", L"S"},
      {L"alpha"},
      {},
  };
  for (const auto& lines : refused) {
    Kroja_Sizes_VEAEVN format;
    for (const wchar_t* line : lines) format.lines.Add(line);
    format.Read();
    EXPECT_TRUE(format.sizes.empty()) << (lines.empty() ? "no lines" : zcwinToUtf8(lines[1 % lines.size()]));
  }
}

// In the list form a whole line is one name, so X L is a size here, and a blank line gives a size
// with an empty name.
TEST_F(SizeFileTest, KeywordFormatListAndWriting) {
  EXPECT_EQ(Read<Kroja_Sizes_VEAEVN>({L"alpha", L"S", L"*M", L"L", L"", L"X L"}),
            (std::vector<std::wstring>{L"S/7", L"^M/7", L"L/7", L"/7", L"X L/7"}));
  EXPECT_EQ(Written<Kroja_Sizes_VEAEVN>(letters_), (std::vector<std::wstring>{L"alpha", L"S", L"*M", L"L"}));
  // A numeric table is written in the range form, which reads back the same; one that is no even range
  // as a list of names.
  EXPECT_EQ(Written<Kroja_Sizes_VEAEVN>(numeric_), (std::vector<std::wstring>{L"numeric", L"36 2", L"*38", L"40"}));
  // The gaps are 2 and then 3, so a range from 36 by 2 would stop at 40 and lose 41.
  const auto uneven = Table({{1, L"36", false}, {5, L"38", true}, {3, L"41", false}});
  EXPECT_EQ(Written<Kroja_Sizes_VEAEVN>(uneven), (std::vector<std::wstring>{L"alpha", L"36", L"*38", L"41"}));
  for (const auto& table : {numeric_, uneven}) {
    Kroja_Sizes_VEAEVN format;
    for (const auto& line : Written<Kroja_Sizes_VEAEVN>(table)) format.lines.Add(line.c_str());
    format.Read();
    ASSERT_EQ(format.sizes.size(), 3u);
    // Colours are left out of the comparison because this format does not write them: 36 goes out
    // with colour 1 and comes back with 7.
    for (size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(format.sizes[i].name, table[i].name);
      EXPECT_EQ(format.sizes[i].base, table[i].base);
    }
  }
}

class SizeFileChoiceTest : public SizeFileTest {
 protected:
  CString path(const char* name) const { return CString((root_ / name).wstring()); }
};

TEST_F(SizeFileChoiceTest, ExtensionChoosesTheFormat) {
  Kroja_Sizes_ToFile files;
  ASSERT_TRUE(files.WriteTable(path("a.KRS"), numeric_));
  EXPECT_EQ(readBytes(root_ / "a.KRS"), "36 1\r\n*38 5\r\n40 3\r\n");
  ASSERT_TRUE(files.WriteTable(path("b.Rzm"), letters_));
  EXPECT_EQ(readBytes(root_ / "b.Rzm"), "alpha\r\nS\r\n*M\r\nL\r\n");

  // Loading appends: the entry already there stays first and the second file's sizes follow the
  // first's. The upper and mixed case of the extensions makes no difference.
  std::vector<Kroja_Size> read = Table({{4, L"kept", false}});
  ASSERT_TRUE(files.LoadTable(path("a.KRS"), read));
  ASSERT_TRUE(files.LoadTable(path("b.Rzm"), read));
  EXPECT_EQ(Describe(read),
            (std::vector<std::wstring>{L"kept/4", L"36/1", L"^38/5", L"40/3", L"S/7", L"^M/7", L"L/7"}));
}

TEST_F(SizeFileChoiceTest, UnknownExtensionOrMissingFileReadsAndWritesNothing) {
  Kroja_Sizes_ToFile files;
  EXPECT_FALSE(files.WriteTable(path("a.txt"), numeric_));
  EXPECT_FALSE(files.WriteTable(path("krs"), numeric_));
  EXPECT_FALSE(std::filesystem::exists(root_ / "a.txt"));
  // The content is valid for the own format, so the load below can fail only because of the
  // extension.
  writeFile(root_ / "a.txt", "36 1\n");
  std::filesystem::create_directories(root_ / "x.krs");
  writeFile(root_ / "x.krs" / "y", "36 1\n");
  std::vector<Kroja_Size> read;
  EXPECT_FALSE(files.LoadTable(path("a.txt"), read));
  EXPECT_FALSE(files.LoadTable(path("none.krs"), read));
  EXPECT_FALSE(files.LoadTable(path("x.krs/y"), read));  // the dot of a folder is no extension
  EXPECT_TRUE(read.empty());
  EXPECT_TRUE(output().find(L"is locked") == std::wstring::npos);
}

TEST_F(SizeFileChoiceTest, SavingReplacesTheWholeFile) {
  // The old content is longer than the new, so bytes left behind by a write that did not truncate
  // would show.
  writeFile(root_ / "t.krs", "old 1\nold2 2\nold3 3\nold4 4\n");
  Kroja_Sizes_ToFile files;
  ASSERT_TRUE(files.WriteTable(path("t.krs"), Table({{2, L"M", true}})));
  EXPECT_EQ(readBytes(root_ / "t.krs"), "*M 2\r\n");
}

// The parent folder does not exist, so the file cannot be opened for writing.
TEST_F(SizeFileChoiceTest, FileThatCannotBeWrittenIsReportedLocked) {
  Kroja_Sizes_ToFile files;
  EXPECT_FALSE(files.WriteTable(path("no/such/folder/t.krs"), numeric_));
  EXPECT_NE(output().find(L"t.krs is locked."), std::wstring::npos) << zcwinToUtf8(output());
}

TEST_F(SizeFileChoiceTest, ReadsLegacyAndUtf8Text) {
  // B9 alone is not valid UTF-8 and is ą in Windows-1250; C4 85 is the same letter in UTF-8. The
  // literals are split because the a after the escape would be read as another hex digit.
  writeFile(root_ / "pl.rzm", "alpha\r\n\xB9" "a\r\n");  // not UTF-8: Windows-1250
  writeFile(root_ / "u.rzm", "alpha\n*\xC4\x85" "a\n");
  std::vector<Kroja_Size> read;
  Kroja_Sizes_ToFile files;
  ASSERT_TRUE(files.LoadTable(path("pl.rzm"), read));
  ASSERT_TRUE(files.LoadTable(path("u.rzm"), read));
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[0].name, L"ąa");
  EXPECT_EQ(read[1].name, L"ąa");
  EXPECT_TRUE(read[1].base);
}

// Garbage and over-long tables give no sizes, in either format, and the file is named with the reason.
TEST_F(SizeFileChoiceTest, DamagedOrOverlongFilesAreRefusedWhole) {
  std::string garbage(4096, '\0');
  // A fixed seed gives the same garbage in each run. The shift takes higher bits, since the low
  // bits of such a generator repeat after short periods.
  unsigned seed = 11;
  for (char& c : garbage) c = static_cast<char>((seed = seed * 1103515245u + 12345u) >> 16);
  std::string million = "alpha\n", krs;
  for (int i = 0; i < 1000000; ++i) million += "S" + std::to_string(i) + "\n";
  // Numbers 0 to 1000 make 1001 sizes, one over the limit.
  for (int i = 0; i < 1001; ++i) krs += std::to_string(i) + " 1\n";
  // The NUL case passes its length, 11, because a string built from a plain literal would end at
  // the NUL. The range case is a tiny file that would expand to a million sizes, so the limit must
  // hold for computed sizes too.
  const struct {
    const char* name;
    std::string bytes;
    const wchar_t* said;
  } cases[] = {
      {"garbage.krs", "36 1\n" + garbage + "\n38 2\n", L"Damaged size file "},
      {"garbage.rzm", "alpha\nS\n" + garbage + "\n", L"Damaged size file "},
      {"nul.krs", std::string("36 1\n3\08 2\n", 11), L"Damaged size file "},
      {"mixed.rzm", "alpha\n\xC4\x85" "a\n\xB9" "b\n", L"Damaged size file "},  // UTF-8, then Windows-1250
      {"million.rzm", million, L"has over 1000 sizes."},
      {"range.rzm", "numeric\n1 1\n*1\n1000000\n", L"has over 1000 sizes."},
      {"long.krs", krs, L"has over 1000 sizes."},
  };
  Kroja_Sizes_ToFile files;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    writeFile(root_ / c.name, c.bytes);
    clearOutput();
    std::vector<Kroja_Size> read = Table({{4, L"kept", false}});
    EXPECT_FALSE(files.LoadTable(path(c.name), read));
    // Even good lines ahead of the damage, such as 36 1, must not reach the caller's table.
    EXPECT_EQ(Describe(read), std::vector<std::wstring>{L"kept/4"});
    EXPECT_NE(output().find(c.said), std::wstring::npos) << zcwinToUtf8(output());
    EXPECT_NE(output().find(zcwinFromUtf8(c.name)), std::wstring::npos) << zcwinToUtf8(output());
  }
  // Cutting the last line leaves 0 to 999, which shows that the limit itself is still accepted.
  writeFile(root_ / "full.krs", krs.substr(0, krs.rfind("1000 1\n")));  // exactly 1000 sizes
  std::vector<Kroja_Size> read;
  EXPECT_TRUE(files.LoadTable(path("full.krs"), read));
  EXPECT_EQ(read.size(), 1000u);
}

TEST_F(SizeFileChoiceTest, SaveDialogTakesTheFolderAndTheOwnExtension) {
  Kroja_Sizes_ToFile files;
  files.initialFolder = CString(root_.wstring());
  EXPECT_EQ(files.FilterText(), files.filterNames[0] + L" (*.krs)|*.krs||");
  {
    // Escape makes the save return false; the block ends this input's scope before the next one is
    // queued.
    ZcEdQueueInput input{L"^C"};
    ZcEdInputScope scope(&input);
    EXPECT_FALSE(files.SaveTable(numeric_));
  }
  // The typed name has neither folder nor extension, so the file's place comes from initialFolder
  // and its .krs from the dialog.
  ZcEdQueueInput input{L"table"};
  ZcEdInputScope scope(&input);
  ASSERT_TRUE(files.SaveTable(numeric_));
  EXPECT_EQ(files.openMode, Kroja_Sizes_ToFile::kSaveMode);
  EXPECT_EQ(readBytes(root_ / "table.krs"), "36 1\r\n*38 5\r\n40 3\r\n");
}

}  // namespace
