// ConfigFileTest.cpp: settings files — which lines set a key, the typed getters and setters, the UTF-16
// file written back, and the merge of the shipped and the user's copy.
#include <gtest/gtest.h>

#include "tests/module/config/SettingsFixture.h"
#include "toolkit/TextLines.h"

namespace {

class ConfigFileTest : public SettingsFixture {
 protected:
  // The lines of a settings object's table.
  static std::vector<std::wstring> Lines(Kroja_Settings& settings) {
    CStringArray lines;
    settings.GetLines(lines);
    std::vector<std::wstring> out;
    for (const CString& line : lines) out.push_back(line.str());
    return out;
  }
};

TEST_F(ConfigFileTest, LoadKeepsOnlyLinesOfOneKeyAndOneValue) {
  // A key or value of blanks is as empty as none: "f= " is "f=", which is how an empty value is written back.
  writeFile(shippedIni(), "a = 1\nb=\nc=x=y\n;d=2\ne\t=\tT\n\nno separator\n=value\nf= \n \t=g\n");
  Kroja_Settings settings;
  EXPECT_EQ(Lines(settings), (std::vector<std::wstring>{L";d=2", L"a=1", L"e=T"}));
  EXPECT_TRUE(settings.GetBool(L"e"));
}

TEST_F(ConfigFileTest, LaterLineForTheSameKeyWins) {
  writeFile(shippedIni(), "k=1\nk=2\n");
  Kroja_Settings settings;
  EXPECT_EQ(settings.GetValue(L"k"), L"2");
}

TEST_F(ConfigFileTest, TypedGettersReadTheNumericTextRule) {
  struct Case {
    const wchar_t* text;
    int asInt;
    double asReal;
  };
  const Case cases[] = {
      {L"12,5", 12, 12.5}, {L"-3", -3, -3.0},  {L"abc", 0, 0.0},     {L".7", 0, 0.7},
      {L"1.25", 1, 1.25},  {L"x1", 0, 0.0},    {L"", 0, 0.0},        {L"-", 0, 0.0},
      {L"7mm", 7, 7.0},    {L"0x1p3", 0, 0.0}, {L"-inf", 0, 0.0},    {L"1e3", 1, 1000.0},
      {L"99999999999", 2147483647, 99999999999.0},
  };
  writeFile(shippedIni(), "");
  Kroja_Settings settings;
  for (const Case& c : cases) {
    settings.SetValue(L"k", c.text);
    EXPECT_EQ(settings.GetInt(L"k"), c.asInt) << c.text;
    EXPECT_DOUBLE_EQ(settings.GetReal(L"k"), c.asReal) << c.text;
  }
}

TEST_F(ConfigFileTest, FlagsAndRealsAsText) {
  writeFile(shippedIni(), "");
  Kroja_Settings settings;
  const std::pair<const wchar_t*, bool> flags[] = {{L"t", true}, {L"T", true}, {L"True", false}, {L"N", false}};
  for (const auto& [text, flag] : flags) {
    settings.SetValue(L"f", text);
    EXPECT_EQ(settings.GetBool(L"f"), flag) << text;
  }
  settings.SetReal(L"r", 0.1);
  EXPECT_EQ(settings.GetValue(L"r"), L"0.100000");
  settings.SetBool(L"b", false);
  EXPECT_EQ(settings.GetValue(L"b"), L"N");
  settings.SetBool(L"b", true);
  EXPECT_EQ(settings.GetValue(L"b"), L"T");
}

TEST_F(ConfigFileTest, SaveWritesUtf16WithMarkAndLoadReadsItBack) {
  writeFile(shippedIni(), "Zakładka=ąę 1\nA=b\n");
  Kroja_Settings settings;
  const std::string bytes = readBytes(userIni());
  ASSERT_GE(bytes.size(), 2u);
  EXPECT_EQ(bytes.substr(0, 2), std::string("\xFF\xFE"));
  EXPECT_EQ(bytes.substr(2, 8), std::string("A\0=\0b\0\r\0", 8));

  const auto before = Lines(settings);
  Kroja_Settings::ReleaseTable();
  EXPECT_EQ(settings.Load(CString(userIni().wstring())), 0);
  EXPECT_EQ(Lines(settings), before);
  EXPECT_EQ(settings.GetValue(L"Zakładka"), L"ąę 1");
}

TEST_F(ConfigFileTest, UserCopyOverridesAndIsWrittenBackInKeyOrder) {
  writeFile(shippedIni(), "NotchSize=1\nnotchsize=2\nGradePoint=GP\nHoleSize=3\n");
  writeFile(userIni(), "NotchSize=5\nUserOnly=u\n");
  Kroja_Settings settings;
  EXPECT_EQ(settings.GetValue(L"NotchSize"), L"5");
  EXPECT_EQ(settings.GetValue(L"notchsize"), L"2");
  EXPECT_EQ(settings.GetValue(L"HoleSize"), L"3");

  CStringArray written;
  ASSERT_TRUE(ReadLines(CString(userIni().wstring()), written));
  std::vector<std::wstring> lines;
  for (const CString& line : written) lines.push_back(line.str());
  EXPECT_EQ(lines, (std::vector<std::wstring>{L"GradePoint=GP", L"HoleSize=3", L"NotchSize=5", L"UserOnly=u",
                                              L"notchsize=2"}));
  EXPECT_TRUE(output().empty()) << zcwinToUtf8(output());
}

TEST_F(ConfigFileTest, ShippedKeyAppearsInUserCopyOnTheNextRead) {
  writeFile(shippedIni(), "A=1\n");
  { Kroja_Settings first; }
  writeFile(shippedIni(), "A=1\nB=2\n");
  Kroja_Settings().GetValue(L"A");
  CStringArray written;
  ASSERT_TRUE(ReadLines(CString(userIni().wstring()), written));
  ASSERT_EQ(written.GetSize(), 2);
  EXPECT_EQ(written[1], L"B=2");
}

TEST_F(ConfigFileTest, UnchangedUserCopyIsNotWrittenAgain) {
  writeFile(shippedIni(), "A=1\nB=2\n");
  { Kroja_Settings first; }
  // The same lines in another encoding: a write would bring the UTF-16 form back.
  writeFile(userIni(), "A=1\r\nB=2\r\n");
  for (int i = 0; i < 3; ++i) Kroja_Settings().GetValue(L"A");
  EXPECT_EQ(readBytes(userIni()), "A=1\r\nB=2\r\n");
  writeFile(shippedIni(), "A=1\nB=2\nC=3\n");
  Kroja_Settings().GetValue(L"A");
  EXPECT_EQ(readBytes(userIni()).substr(0, 2), "\xFF\xFE");
  // Written beside the old copy and renamed over it: nothing else is left in the folder.
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(userIni().parent_path()))
    names.push_back(entry.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"Construction.ini"});
}

// Damage in either copy is reported with the file's name; the lines that are text keep their values (also
// beside a line of another code page) and the user's copy is written back without the damage, so it does
// not keep or grow it.
TEST_F(ConfigFileTest, DamagedFilesAreNamedAndTheirGoodLinesKept) {
  std::string garbage(64 * 1024, '\0');
  unsigned seed = 7;
  for (char& c : garbage) c = static_cast<char>((seed = seed * 1103515245u + 12345u) >> 16);
  const struct {
    const char* name;
    std::string shipped, user;
    const wchar_t* named;
  } cases[] = {
      {"garbage in the user copy", "A=1\nB=2\n", "B=5\n" + garbage + "\nC=3\n", L"appdata\\Config\\Construction.ini: "},
      {"a NUL in the shipped file", std::string("A=1\nB=2\nD=\0x\n", 13), "B=5\nC=3\n", L"install\\Config\\Construction.ini: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Forget();
    writeFile(shippedIni(), c.shipped);
    writeFile(userIni(), c.user);
    clearOutput();
    Kroja_Settings settings;
    EXPECT_NE(output().find(c.named), std::wstring::npos)
        << zcwinToUtf8(output());
    CStringArray written;
    ASSERT_TRUE(ReadLines(CString(userIni().wstring()), written));
    std::vector<std::wstring> lines;
    for (const CString& line : written) lines.push_back(line.str());
    EXPECT_EQ(lines, (std::vector<std::wstring>{L"A=1", L"B=5", L"C=3"}));
    const auto size = std::filesystem::file_size(userIni());
    Kroja_Settings again;
    EXPECT_EQ(std::filesystem::file_size(userIni()), size);
  }

  // A line in an old code page among UTF-8 lines lost its bytes: it is skipped (the shipped value stays),
  // the UTF-8 lines keep their reading. A file all in the old code page reads in it.
  Forget();
  writeFile(shippedIni(), "Zakładka=ąę 1\nA=1\n");
  writeFile(userIni(), "Zakładka=żó 2\nA=\xB3\xF3" "d\x9F\n");
  clearOutput();
  Kroja_Settings mixed;
  EXPECT_EQ(mixed.GetValue(L"Zakładka"), L"żó 2");
  EXPECT_EQ(mixed.GetValue(L"A"), L"1");
  EXPECT_NE(output().find(L"appdata\\Config\\Construction.ini: 1 lines skipped."), std::wstring::npos)
      << zcwinToUtf8(output());
  Forget();
  writeFile(userIni(), "Zak\xB3" "adka=\xBF\xF3 2\nA=\xB3\xF3" "d\x9F\n");
  clearOutput();
  Kroja_Settings old;
  EXPECT_EQ(old.GetValue(L"Zakładka"), L"żó 2");
  EXPECT_EQ(old.GetValue(L"A"), L"łódź");
  EXPECT_TRUE(output().empty()) << zcwinToUtf8(output());
}

TEST_F(ConfigFileTest, UserFolderLongerThanWindowsPathsIsUsedWhole) {
  const std::filesystem::path deep = root_ / std::string(150, 'a') / std::string(150, 'b');
  std::filesystem::create_directories(deep);
  zcedSetEnv(L"Kroja_Construction_AppdataPath", deep.wstring().c_str());
  ForgetModuleFolders();
  writeFile(shippedIni(), "A=1\n");
  Kroja_Settings settings;
  EXPECT_TRUE(std::filesystem::exists(deep / "Config" / "Construction.ini"));
  EXPECT_EQ(CString(deep.wstring()), GetModuleDataPath());
}

TEST_F(ConfigFileTest, MissingShippedFilePrintsItsStatusAndWritesNothing) {
  Kroja_Settings settings;
  EXPECT_NE(output().find(L" es: eFileMissing"), std::wstring::npos) << zcwinToUtf8(output());
  EXPECT_FALSE(std::filesystem::exists(userIni()));
}

TEST_F(ConfigFileTest, UnreadableShippedFileIsReportedWithItsPath) {
  std::filesystem::create_directories(shippedIni());  // a folder where the file should be
  Kroja_Settings settings;
  EXPECT_NE(output().find(L"Construction.ini"), std::wstring::npos);
  EXPECT_NE(output().find(L" es: eFileUnreadable"), std::wstring::npos) << zcwinToUtf8(output());
  EXPECT_FALSE(std::filesystem::exists(userIni()));
}

TEST_F(ConfigFileTest, MissingUserFolderIsCreated) {
  std::filesystem::remove_all(root_ / "appdata");
  writeFile(shippedIni(), "A=1\n");
  Kroja_Settings settings;
  EXPECT_TRUE(std::filesystem::exists(userIni()));
  EXPECT_TRUE(output().empty()) << zcwinToUtf8(output());
}

TEST_F(ConfigFileTest, NoUserFolderKnownLeavesTheShippedValues) {
  zcedClearEnv();
  zcedSetEnv(L"Kroja_Plot_Path", install().c_str());  // the second variable is read when the first is missing
  ForgetModuleFolders();
  writeFile(shippedIni(), "A=1\n");
  Kroja_Settings settings;
  EXPECT_EQ(settings.GetValue(L"A"), L"1");
  EXPECT_FALSE(std::filesystem::exists(userIni()));
  EXPECT_TRUE(output().empty()) << zcwinToUtf8(output());
}

TEST_F(ConfigFileTest, UserCopyThatCannotBeWrittenIsReported) {
  std::filesystem::create_directories(userIni() / "blocker");  // a non-empty folder in the file's place
  writeFile(shippedIni(), "A=1\n");
  Kroja_Settings settings;
  EXPECT_EQ(settings.GetValue(L"A"), L"1");
  EXPECT_NE(output().find(L" es: eFileNotWritable"), std::wstring::npos) << zcwinToUtf8(output());
}

TEST_F(ConfigFileTest, MissingKeyIsPrintedAndReadsAsEmptyOrZero) {
  writeFile(shippedIni(), "A=1\n");
  Kroja_Settings settings;
  clearOutput();
  EXPECT_EQ(settings.GetValue(L"Nothing"), L"");
  EXPECT_EQ(output(), L"Nothing\n es: eNotOpenForRead\n");
  EXPECT_EQ(settings.GetReal(L"Nothing"), 0.0);
}

TEST_F(ConfigFileTest, SharedTableKeepsValuesGoneFromBothFiles) {
  writeFile(shippedIni(), "Gone=1\n");
  { Kroja_Settings first; }
  writeFile(shippedIni(), "Other=2\n");
  writeFile(userIni(), "");
  Kroja_Settings second;
  EXPECT_EQ(second.GetValue(L"Gone"), L"1");
  EXPECT_EQ(second.GetValue(L"Other"), L"2");
}

}  // namespace
