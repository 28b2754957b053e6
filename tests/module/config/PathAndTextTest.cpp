// PathAndTextTest.cpp: the text operations of paths, splitting and searching string arrays, number
// formats, whole text files with byte-order marks, the folder readers and the registry key reader.
#include <gtest/gtest.h>

#include "host/win/WinRegistry.h"
#include "tests/module/config/SettingsFixture.h"
#include "toolkit/NumberText.h"
#include "toolkit/RegistryKey.h"
#include "toolkit/TextLines.h"
#include "toolkit/UI_Path.h"
#include "toolkit/UI_StringArray.h"

namespace {

// Compares the text, file and registry helpers with literal expected values, mostly from tables of
// cases. Items copies an array into a vector of std::wstring, so that whole lists can be compared
// in one check. Tests that need files, environment variables or a registry build on
// SettingsFixture: they write under its root_ folder and look for printed messages in its
// output(). The module folders are cached, so a test that changes their variables must call
// ForgetModuleFolders before it can see the change.
std::vector<std::wstring> Items(const CStringArray& items) {
  std::vector<std::wstring> out;
  for (const CString& item : items) out.push_back(item.str());
  return out;
}

TEST(UI_PathTest, PartsOfAPath) {
  struct Case {
    const wchar_t* path;
    const wchar_t* normalized;
    const wchar_t* name;
    const wchar_t* extension;
    const wchar_t* title;
    const wchar_t* directory;
  };
  // The extension is what follows the last dot and the title what precedes it, so a.tar.gz gives
  // gz and a.tar. Without a dot the whole name counts as the extension and the title is empty, as
  // README shows.
  const Case cases[] = {
      {L"C:\\a\\b.txt", L"C:/a/b.txt", L"b.txt", L"txt", L"b", L"C:/a/"},
      {L"C:\\\\a\\\\b.txt", L"C:/a/b.txt", L"b.txt", L"txt", L"b", L"C:/a/"},
      {L"dir/README", L"dir/README", L"README", L"README", L"", L"dir/"},
      {L"x/a.tar.gz", L"x/a.tar.gz", L"a.tar.gz", L"gz", L"a.tar", L"x/"},
      {L"x/folder/", L"x/folder/", L"", L"", L"", L"x/folder/"},
      {L"", L"", L"", L"", L"", L""},
  };
  for (const Case& c : cases) {
    UI_Path path(c.path);
    // Must come before the getters, which look for "/" only; it also reduces doubled backslashes
    // to one slash.
    path.Normalize();
    EXPECT_EQ(path.path, c.normalized) << c.path;
    EXPECT_EQ(path.GetFileName(), c.name) << c.path;
    EXPECT_EQ(path.GetExtension(), c.extension) << c.path;
    EXPECT_EQ(path.GetFileTitle(), c.title) << c.path;
    EXPECT_EQ(path.GetDirectory(), c.directory) << c.path;
  }
}

TEST(UI_PathTest, OnlyNormalizeChangesThePath) {
  UI_Path path(L"C:\\a\\b.txt");
  EXPECT_EQ(path.GetFileName(), L"C:\\a\\b.txt");  // no "/" yet: the whole path
  EXPECT_EQ(path.path, L"C:\\a\\b.txt");
}

TEST(SplitTest, TokensBetweenRunsOfSeparators) {
  struct Case {
    const wchar_t* text;
    const wchar_t* separators;
    bool trim;
    std::vector<std::wstring> tokens;
  };
  // Each character of the separators counts on its own, a run of them counts once, and runs at
  // either end give no token. Trimming comes after splitting: the blanks between two semicolons
  // become an empty token that is kept, while ";;;" gives none.
  const Case cases[] = {
      {L",a,,b,", L",", false, {L"a", L"b"}},
      {L"a b;c", L" ;", false, {L"a", L"b", L"c"}},
      {L" a ; \t ;b\n", L";", true, {L"a", L"", L"b"}},
      {L" a ; b", L";", false, {L" a ", L" b"}},
      {L";;;", L";", true, {}},
      {L"", L";", false, {}},
  };
  for (const Case& c : cases) {
    UI_StringArray out;
    // An old item that must be gone afterwards, since Split replaces the contents when it has
    // separators.
    out.Add(L"old");
    Split(c.text, c.separators, c.trim, out);
    EXPECT_EQ(Items(out), c.tokens) << c.text;
  }
}

// The exception to the rule above: with no separators the array is not emptied, and the text goes
// in untrimmed even though trim is set.
TEST(SplitTest, WithoutSeparatorsAppendsTheWholeText) {
  UI_StringArray out;
  out.Add(L"kept");
  Split(L" a,b ", L"", /*trim=*/true, out);
  EXPECT_EQ(Items(out), (std::vector<std::wstring>{L"kept", L" a,b "}));
}

TEST(StringArrayTest, LastIndexOfAndAppendToAll) {
  UI_StringArray items;
  EXPECT_EQ(Last(items), L"");
  EXPECT_EQ(IndexOf(items, L"a"), -1);
  items.Add(L"a");
  items.Add(L"B");
  items.Add(L"a");
  EXPECT_EQ(Last(items), L"a");
  EXPECT_EQ(IndexOf(items, L"a"), 0);
  // The search respects case, so "b" does not find "B".
  EXPECT_EQ(IndexOf(items, L"b"), -1);
  AppendToAll(items, L"'");
  EXPECT_EQ(Items(items), (std::vector<std::wstring>{L"a'", L"B'", L"a'"}));
}

TEST(NumberTextTest, FormatsAndRefusals) {
  EXPECT_EQ(IntToString(-7), L"-7");
  EXPECT_EQ(FormatReal(2, 3.14159), L"3.14");
  EXPECT_EQ(FormatReal(0, 2.6), L"3");
  EXPECT_EQ(FormatReal(6, 0.1), L"0.100000");
  // A value other than zero, so that the checks show a refused text leaves it alone while the
  // empty text sets it to 0.
  double value = 4.0;
  EXPECT_FALSE(ParseReal(L"x1", value));
  EXPECT_FALSE(ParseReal(L" 1", value));
  EXPECT_EQ(value, 4.0);
  EXPECT_TRUE(ParseReal(L"", value));
  EXPECT_EQ(value, 0.0);
  // A decimal comma is accepted and the text after the number is ignored; a leading blank or
  // letter, as above, is refused.
  EXPECT_TRUE(ParseReal(L"-2,25 cm", value));
  EXPECT_EQ(value, -2.25);
}

class TextLinesTest : public SettingsFixture {};

TEST_F(TextLinesTest, ReadsEveryMarkAndWritesUtf16) {
  const std::pair<const char*, std::string> files[] = {
      {"plain", "ąb\r\nc\n"},
      {"utf8mark", "\xEF\xBB\xBF\xC4\x85" "b\r\nc"},
      {"utf16", std::string("\xFF\xFE\x05\x01" "b\0\r\0\n\0c\0", 12)},
  };
  for (const auto& [name, bytes] : files) {
    writeFile(root_ / name, bytes);
    UI_StringArray lines;
    ASSERT_TRUE(ReadLines(CString((root_ / name).wstring()), lines)) << name;
    EXPECT_EQ(Items(lines), (std::vector<std::wstring>{L"ąb", L"c"})) << name;
  }
  UI_StringArray lines;
  lines.Add(L"ą");
  lines.Add(L"");
  // Success is 1 and failure -1, so the result cannot be tested as a plain true or false.
  ASSERT_EQ(WriteLines(lines, CString((root_ / "out").wstring())), 1);
  // Twelve bytes: two of mark, two for the letter, and four for each of the two line ends. The
  // empty item is still written as a line of its own.
  EXPECT_EQ(readBytes(root_ / "out"), std::string("\xFF\xFE\x05\x01\r\0\n\0\r\0\n\0", 12));
}

TEST_F(TextLinesTest, MissingFileAndMissingFolder) {
  UI_StringArray lines;
  EXPECT_FALSE(ReadLines(CString((root_ / "none").wstring()), lines));
  EXPECT_EQ(WriteLines(lines, CString((root_ / "no" / "folder").wstring())), -1);
}

class ModuleFoldersTest : public SettingsFixture {};

TEST_F(ModuleFoldersTest, ConstructionVariableFirstPlotSecondAndCached) {
  EXPECT_EQ(GetModulePath(), install().c_str());
  EXPECT_EQ(GetModuleDataPath(), appdata().c_str());
  zcedSetEnv(L"Kroja_Construction_Path", L"elsewhere");
  EXPECT_EQ(GetModulePath(), install().c_str());  // cached

  // Both calls are needed: the cache would go on giving the old folder if only the variables were
  // cleared.
  zcedClearEnv();
  ForgetModuleFolders();
  EXPECT_EQ(GetModulePath(), L"");
  zcedSetEnv(L"Kroja_Plot_Path", L"plot");
  zcedSetEnv(L"Kroja_Plot_AppdataPath", L"plotdata");
  EXPECT_EQ(GetModulePath(), L"plot");  // an empty answer was not cached
  EXPECT_EQ(GetModuleDataPath(), L"plotdata");
}

TEST_F(ModuleFoldersTest, SettingFilesAreTakenFromTheInstallFolder) {
  EXPECT_EQ(InstallFilePath(L"Config\\A.txt"), CString(install().c_str()) + L"\\Config\\A.txt");
  // A path that starts with a drive or a slash is returned as it is; only relative ones get the
  // install folder in front, and an empty one stays empty.
  EXPECT_EQ(InstallFilePath(L"C:\\x\\A.txt"), L"C:\\x\\A.txt");
  EXPECT_EQ(InstallFilePath(L"/x/A.txt"), L"/x/A.txt");
  EXPECT_EQ(InstallFilePath(L""), L"");
}

class RegistryKeyTest : public SettingsFixture {
 protected:
  void SetUp() override {
    // The base goes first because the registry file is placed under its root_. If the value cannot
    // be stored, the fatal check keeps the test body from running.
    SettingsFixture::SetUp();
    zcwinSetRegistryPath((root_ / "registry.txt").wstring());
    ASSERT_TRUE(zcwinRegSetString(HKEY_LOCAL_MACHINE, kKey, L"Path", L"C:\\Kroja"));
  }
  void TearDown() override {
    // Undone in the reverse order of SetUp, before the fixture cleans up the folder that the
    // registry file is in.
    zcwinSetRegistryPath(L"");
    SettingsFixture::TearDown();
  }
  static constexpr const wchar_t* kKey = L"SOFTWARE\\KALVORY\\Kroja\\2017\\Kroja";
};

TEST_F(RegistryKeyTest, ReadsAStringValueOfAnOpenKey) {
  RegistryKey key(HKEY_LOCAL_MACHINE, KEY_READ, /*showErrors=*/false);
  ASSERT_TRUE(key.Open(kKey));
  EXPECT_EQ(key.ReadString(L"Path"), L"C:\\Kroja");
  EXPECT_EQ(key.ReadString(L"Missing"), L"");
  EXPECT_FALSE(key.Open(kKey));  // one key at a time
  key.Close();
  EXPECT_FALSE(key.IsOpen());
  // A closed key reads as empty, just like a missing value, so the text alone does not tell the
  // two apart.
  EXPECT_EQ(key.ReadString(L"Path"), L"");
  EXPECT_TRUE(output().empty()) << zcwinToUtf8(output());
}

TEST_F(RegistryKeyTest, ErrorsAreShownOnlyWhenAsked) {
  RegistryKey quiet(HKEY_LOCAL_MACHINE, KEY_READ, /*showErrors=*/false);
  EXPECT_FALSE(quiet.Open(L"SOFTWARE\\Missing"));
  EXPECT_TRUE(output().empty());

  RegistryKey loud(HKEY_LOCAL_MACHINE, KEY_READ, /*showErrors=*/true);
  EXPECT_FALSE(loud.Open(L"SOFTWARE\\Missing"));
  EXPECT_NE(output().find(L"Błąd podczas operacji na rejestrach"), std::wstring::npos) << zcwinToUtf8(output());
  // Drops the first message, so that the next search can only match what the second error prints.
  clearOutput();
  ASSERT_TRUE(loud.Open(kKey));
  EXPECT_FALSE(loud.Open(kKey));
  EXPECT_NE(output().find(L"Przed otwarciem nowego klucza, zamknij klucz otwarty wczesniej"), std::wstring::npos);
}

}  // namespace
