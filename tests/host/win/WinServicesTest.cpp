// WinServicesTest.cpp: the registry file, environment expansion, path mapping, file search, natural order
// and wide text files with byte-order marks.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/win/WinEnvironment.h"
#include "host/win/WinFiles.h"
#include "host/win/WinRegistry.h"
#include "host/win/WinText.h"

namespace fs = std::filesystem;

namespace {

// A scratch folder per test, with KROJA_REGISTRY and KROJA_APPDATA pointing into it.
class WinServices : public ::testing::Test {
 protected:
  // The folder name joins the process id and the test name, so two test runs at the same time do
  // not share files. What an earlier run left there is removed before the folder is made, and both
  // variables are set with overwrite on, so values inherited from the shell do not count.
  void SetUp() override {
    dir = fs::temp_directory_path() / ("kroja-win-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    setenv("KROJA_REGISTRY", (dir / "registry.txt").c_str(), 1);
    setenv("KROJA_APPDATA", "C:\\Users\\a\\AppData\\Roaming", 1);
  }
  // The variables go before the folder does; left set, they would reach later tests of the same
  // process and name a registry file in a folder that is gone.
  void TearDown() override {
    unsetenv("KROJA_REGISTRY");
    unsetenv("KROJA_APPDATA");
    fs::remove_all(dir);
  }
  // The name is joined as given, so a backslash in it, as in "Config\\c.txt", reaches the called
  // function and its own path mapping has to deal with it.
  std::wstring path(const char* name) const { return zcwinFromUtf8((dir / name).string()); }
  // Binary mode keeps marks, NUL bytes and carriage returns as they are on disk. A file that
  // cannot be opened gives an empty string, not an error.
  std::string read(const char* name) const {
    std::ifstream in(dir / name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // The stream is a temporary and closes at the end of the statement, so the bytes are in the file
  // before the next call reads it. Old contents are replaced.
  void write(const char* name, const std::string& bytes) const {
    std::ofstream(dir / name, std::ios::binary) << bytes;
  }
  fs::path dir;
};

const wchar_t* kInstallKey = L"SOFTWARE\\KALVORY\\Kroja\\2017\\Kroja";

// Reads a string value the way the module's registry reader does: 1024-byte buffer.
LONG readPath(std::wstring& out) {
  HKEY key = nullptr;
  LONG rc = RegOpenKeyExW(HKEY_LOCAL_MACHINE, kInstallKey, 0, 0x20019, &key);
  if (rc != ERROR_SUCCESS) return rc;
  wchar_t buffer[512] = {};
  // The size goes in as the room in bytes, not characters, and the query puts the size of the
  // value in its place.
  DWORD type = 0, size = sizeof buffer;
  rc = RegQueryValueExW(key, L"Path", nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
  RegCloseKey(key);
  // The caller's text changes only on success; after an error it still holds what an earlier call
  // left there, so the code must be checked first.
  if (rc == ERROR_SUCCESS) out = buffer;
  return rc;
}

}  // namespace

TEST_F(WinServices, RegistryReadsTheFileWrittenByTheBuild) {
  std::wstring value;
  EXPECT_EQ(readPath(value), ERROR_FILE_NOT_FOUND);  // no file at all
  // The format kroja_write_registry produces; section names are matched without regard to case.
  write("registry.txt",
        "# comment\n[HKEY_LOCAL_MACHINE\\software\\kalvory\\KROJA\\2017\\Kroja]\nPath=sz:/opt/kroja\\\\x\n");
  ASSERT_EQ(readPath(value), ERROR_SUCCESS);
  // The literal's four backslashes are two in the file, and the reader turns that escaped pair
  // into one.
  EXPECT_EQ(value, L"/opt/kroja\\x");
  // The file changed on disk: read again.
  write("registry.txt", "[HKEY_LOCAL_MACHINE\\SOFTWARE\\KALVORY\\Kroja\\2017\\Kroja]\nOther=sz:1\n");
  // The section is still there but holds only Other, so opening the key succeeds and the query is
  // what fails. No reset call was made in between: the reader has to notice the new contents
  // itself.
  EXPECT_EQ(readPath(value), ERROR_FILE_NOT_FOUND);
}

// Values of the file with no data or a number of the wrong size read as their bytes and are written back so.
TEST_F(WinServices, RegistryValuesWithoutDataStayAsTheyAre) {
  write("registry.txt", "[HKEY_CURRENT_USER\\Software\\Kroja]\nEmpty=hex(4):\nShort=hex(4):0102\nText=hex(1):\n");
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Kroja", 0, KEY_READ | KEY_WRITE, &key), ERROR_SUCCESS);
  DWORD type = 0, size = 0, number = 0;
  for (const wchar_t* name : {L"Empty", L"Text"}) {
    // Set anew for each name because the query overwrites it: after Empty it is 0, which would
    // leave no room for the next value.
    size = sizeof number;
    EXPECT_EQ(RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&number), &size), ERROR_SUCCESS);
    EXPECT_EQ(size, 0u) << name;
  }
  // A value that is present but empty wins over the default; "none" would mean that the value was
  // not found.
  EXPECT_EQ(zcwinRegGetString(HKEY_CURRENT_USER, L"Software\\Kroja", L"Text", L"none"), L"");
  // The new value only serves to trigger a write; the checks below look at what that write does to
  // the three values that were already there.
  ASSERT_EQ(RegSetValueExW(key, L"N", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof number),
            ERROR_SUCCESS);  // the whole file is written again
  RegCloseKey(key);
  const std::string text = read("registry.txt");
  EXPECT_NE(text.find("Empty=hex(4):\n"), std::string::npos) << text;
  // The two bytes stay two bytes; they are not filled up to the four of a whole number.
  EXPECT_NE(text.find("Short=hex(4):0102\n"), std::string::npos) << text;
  // A text without data changes its notation, from hex(1) to sz, while the empty number above
  // keeps hex(4).
  EXPECT_NE(text.find("Text=sz:\n"), std::string::npos) << text;  // an empty text
}

TEST_F(WinServices, RegistryWritesRoundTripThroughTheFile) {
  HKEY key = nullptr;
  DWORD disposition = 0;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Kroja\\Env", 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                            &disposition),
            ERROR_SUCCESS);
  EXPECT_EQ(disposition, static_cast<DWORD>(REG_CREATED_NEW_KEY));
  // The equals sign, the backslash and the line feed all mean something in a file of name=value
  // lines, so they come back intact only if writer and reader agree on the escapes. The value name
  // "a=b" tests the same on the left side of the separator.
  const std::wstring text = L"ścieżka=z\\ukośnikiem\nи";
  // The size counts bytes and includes the terminating zero: 22 characters make 23 units of
  // wchar_t. The size query further down expects the same figure.
  ASSERT_EQ(RegSetValueExW(key, L"a=b", 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                           static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t))),
            ERROR_SUCCESS);
  const DWORD number = 7;
  ASSERT_EQ(RegSetValueExW(key, L"N", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof number),
            ERROR_SUCCESS);
  RegCloseKey(key);
  // The variable still holds the old handle after the first close, so this checks that a closed
  // handle is refused and not closed twice.
  EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);

  // Force a fresh read of the file: point elsewhere and back.
  setenv("KROJA_REGISTRY", (dir / "other.txt").c_str(), 1);
  EXPECT_EQ(zcwinRegGetString(HKEY_CURRENT_USER, L"Software\\Kroja\\Env", L"a=b", L"none"), L"none");
  setenv("KROJA_REGISTRY", (dir / "registry.txt").c_str(), 1);
  // Key and value name are both spelled in another case than when written, and the text must still
  // be found and come back unchanged.
  EXPECT_EQ(zcwinRegGetString(HKEY_CURRENT_USER, L"SOFTWARE\\KROJA\\ENV", L"A=B"), text);

  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Kroja\\Env", 0, KEY_READ, &key), ERROR_SUCCESS);
  DWORD type = 0, size = 0, got = 0;
  // With no data pointer the query only reports the size needed, and that counts as success.
  EXPECT_EQ(RegQueryValueExW(key, L"a=b", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(size, (text.size() + 1) * sizeof(wchar_t));
  wchar_t small[4];
  size = sizeof small;
  // Room for 4 characters against the 23 needed: a short buffer gives its own error code, distinct
  // from a missing value.
  EXPECT_EQ(RegQueryValueExW(key, L"a=b", nullptr, &type, reinterpret_cast<BYTE*>(small), &size), ERROR_MORE_DATA);
  size = sizeof got;
  EXPECT_EQ(RegQueryValueExW(key, L"n", nullptr, &type, reinterpret_cast<BYTE*>(&got), &size), ERROR_SUCCESS);
  EXPECT_EQ(type, REG_DWORD);
  EXPECT_EQ(got, 7u);
  EXPECT_EQ(RegDeleteValueW(key, L"N"), ERROR_SUCCESS);
  EXPECT_EQ(RegQueryValueExW(key, L"N", nullptr, &type, nullptr, &size), ERROR_FILE_NOT_FOUND);
  RegCloseKey(key);
  // The same path exists under the current user only; the roots do not share their keys.
  EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"Software\\Kroja\\Env", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegOpenKeyExW(reinterpret_cast<HKEY>(0x1), L"x", 0, KEY_READ, &key), ERROR_INVALID_HANDLE);
}

TEST_F(WinServices, ExpandsAppDataAndEnvironmentVariables) {
  setenv("KROJA_TEST_VAR", "wartość", 1);
  const struct {
    const wchar_t* in;
    const wchar_t* out;
  } cases[] = {
      {L"%APPDATA%\\Kalvory\\Kroja\\2017\\Kroja", L"C:\\Users\\a\\AppData\\Roaming\\Kalvory\\Kroja\\2017\\Kroja"},
      {L"%appdata%", L"C:\\Users\\a\\AppData\\Roaming"},
      {L"a%KROJA_TEST_VAR%b", L"awartośćb"},
      {L"%NO_SUCH_VARIABLE_X%", L"%NO_SUCH_VARIABLE_X%"},
      {L"%NO_SUCH_VARIABLE_X%%KROJA_TEST_VAR%", L"%NO_SUCH_VARIABLE_X%wartość"},
      {L"100%", L"100%"},
      {L"%%", L"%%"},
  };
  // Names match without regard to case, as %appdata% shows, and an unknown name stays in the text
  // with its percent signs. In the case with two names in a row the unknown one keeps its closing
  // sign, so the next sign opens KROJA_TEST_VAR and that one is still replaced. A lone sign or an
  // empty pair is plain text.
  for (const auto& c : cases) EXPECT_EQ(zcwinExpandEnvironment(c.in), c.out) << c.in;

  wchar_t buffer[260];
  const DWORD n = ExpandEnvironmentStringsW(L"%APPDATA%", buffer, 260);
  // The count includes the terminating zero: the folder has 26 characters, so n is 27.
  EXPECT_EQ(n, std::wcslen(L"C:\\Users\\a\\AppData\\Roaming") + 1);
  EXPECT_STREQ(buffer, L"C:\\Users\\a\\AppData\\Roaming");
  // A result larger than the room passed in, here 27 against 3, is how a caller learns that the
  // buffer was too small.
  EXPECT_EQ(ExpandEnvironmentStringsW(L"%APPDATA%", buffer, 3), n);  // too small: only the size

  // Walks down the order of sources: KROJA_APPDATA first, then XDG_CONFIG_HOME, and with both gone
  // a folder ending in /.config. Each variable has to be unset to reach the next source.
  unsetenv("KROJA_APPDATA");
  setenv("XDG_CONFIG_HOME", "/xdg", 1);
  EXPECT_EQ(zcwinAppDataFolder(), L"/xdg");
  unsetenv("XDG_CONFIG_HOME");
  EXPECT_TRUE(zcwinAppDataFolder().ends_with(L"/.config"));
  unsetenv("KROJA_TEST_VAR");
}

TEST(WinPaths, WindowsPathsMapToTheHostsOwn) {
  const struct {
    const wchar_t* in;
    const char* out;
  } cases[] = {
      {L"C:\\a\\b.txt", "/a/b.txt"},
      {L"c:/a", "/a"},
      {L"\\Config\\\\Construction.ini", "/Config/Construction.ini"},
      {L"/tmp/x\\y", "/tmp/x/y"},
      {L"rel\\dir\\", "rel/dir/"},
      {L"ab:c", "ab:c"},
      {L"", ""},
  };
  // A single letter with a colon is dropped as a drive, whichever slash follows, while "ab:c" has
  // two letters and stays whole. Double backslashes become one slash, and a trailing one is kept
  // as a slash.
  for (const auto& c : cases) EXPECT_EQ(zcwinNativePath(c.in), c.out) << c.in;
}

TEST(WinPaths, WildcardsMatchAsWindowsDoes) {
  const struct {
    const wchar_t* pattern;
    const wchar_t* name;
    bool match;
  } cases[] = {
      {L"*.dwg", L"a.DWG", true}, {L"*.dwg", L"a.dwgx", false}, {L"a?.ini", L"ab.ini", true},
      {L"a?.ini", L"a.ini", false}, {L"*", L"anything", true}, {L"*.*", L"noext", true},
      {L"*a*b", L"xaxxb", true},   {L"*a*b", L"xaxxbc", false},
  };
  // The pattern must cover the whole name: "*a*b" takes "xaxxb" as x, a, xx, b, but the c left
  // over in "xaxxbc" makes it fail. A question mark stands for exactly one character, and "*.*"
  // also takes names without a dot.
  for (const auto& c : cases) EXPECT_EQ(zcwinWildcardMatch(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

TEST_F(WinServices, FileFindListsMatchesInNameOrder) {
  // Written out of order, so that the sorted result cannot come from the order of creation.
  for (const char* name : {"b.dwg", "a.dwg", "c.txt"}) write(name, "x");
  fs::create_directory(dir / "sub");
  const std::wstring root = path("");
  CFileFind finder;
  std::vector<std::wstring> found;
  for (BOOL more = finder.FindFile((root + L"\\*.dwg").c_str()); more;) {
    // FindFile only says that there is a first match; FindNextFile makes it current and tells
    // whether another follows. It must therefore run before the getters, and the last match is
    // handled with more already false.
    more = finder.FindNextFile();
    found.push_back(finder.GetFileName().str());
    EXPECT_EQ(finder.GetFilePath(), CString(root + L"\\") + finder.GetFileName());
    EXPECT_EQ(finder.GetFileTitle(), finder.GetFileName().Left(1));
  }
  EXPECT_EQ(found, (std::vector<std::wstring>{L"a.dwg", L"b.dwg"}));

  found.clear();
  for (BOOL more = finder.FindFile((root + L"/*").c_str()); more;) {
    more = finder.FindNextFile();
    // The dot entries are skipped here, so the expected list holds whether or not the finder
    // returns them.
    if (finder.IsDots()) continue;
    found.push_back(finder.GetFileName().str() + (finder.IsDirectory() ? L"/" : L""));
  }
  EXPECT_EQ(found, (std::vector<std::wstring>{L"a.dwg", L"b.dwg", L"c.txt", L"sub/"}));

  EXPECT_TRUE(finder.FindFile(path("c.txt").c_str()));  // an exact path
  // Needed even for a single exact match, since the file's data is read only after this step.
  finder.FindNextFile();
  EXPECT_EQ(finder.GetLength(), 1u);
  EXPECT_FALSE(finder.FindFile(path("missing.txt").c_str()));
  EXPECT_FALSE(finder.FindFile(path("nowhere/*.dwg").c_str()));
}

// The steps build on one another: b.txt comes from the copy, is moved into the Config folder made
// in between, and is deleted there. Changing their order changes the expected results.
TEST_F(WinServices, FileOperationsReportFailure) {
  write("a.txt", "abc");
  EXPECT_TRUE(PathFileExistsW(path("a.txt").c_str()));
  EXPECT_TRUE(CopyFileW(path("a.txt").c_str(), path("b.txt").c_str(), /*failIfExists=*/TRUE));
  EXPECT_FALSE(CopyFileW(path("a.txt").c_str(), path("b.txt").c_str(), /*failIfExists=*/TRUE));
  EXPECT_TRUE(CopyFileW(path("a.txt").c_str(), path("b.txt").c_str(), /*failIfExists=*/FALSE));
  EXPECT_TRUE(CreateDirectoryW(path("Config").c_str(), nullptr));
  EXPECT_FALSE(CreateDirectoryW(path("Config").c_str(), nullptr));
  // Only the last level is made, so the missing parents x and x/y make it fail;
  // zcwinCreateDirectories makes the whole chain.
  EXPECT_FALSE(CreateDirectoryW(path("x/y/z").c_str(), nullptr));
  EXPECT_TRUE(zcwinCreateDirectories(path("x/y/z").c_str()));
  // The backslash must be taken as a folder separator; the file would otherwise end up beside
  // Config with a backslash in its name.
  EXPECT_TRUE(MoveFileW(path("b.txt").c_str(), path("Config\\c.txt").c_str()));
  EXPECT_TRUE(zcwinFileExists(path("Config\\c.txt").c_str()));
  EXPECT_TRUE(DeleteFileW(path("Config\\c.txt").c_str()));
  EXPECT_FALSE(DeleteFileW(path("Config\\c.txt").c_str()));
  EXPECT_FALSE(DeleteFileW(path("Config").c_str()));  // folders are not files
}

TEST(WinText, NaturalOrderComparesNumbersByValue) {
  std::vector<std::wstring> names = {L"a10", L"a2", L"A1", L"b", L"a02x", L"a2b", L""};
  std::sort(names.begin(), names.end(),
            [](const std::wstring& a, const std::wstring& b) { return StrCmpLogicalW(a.c_str(), b.c_str()) < 0; });
  // Digits compare as numbers, so a2 comes before a10, and a02x counts as 2 followed by x, which
  // puts it after a2b. Case is ignored, and no two names compare equal, so the unstable sort has
  // just one possible result.
  EXPECT_EQ(names, (std::vector<std::wstring>{L"", L"A1", L"a2", L"a2b", L"a02x", L"a10", L"b"}));
  EXPECT_EQ(StrCmpLogicalW(L"Łódź", L"łódź"), 0);
}

TEST_F(WinServices, TextFilesWriteAndDetectByteOrderMarks) {
  const std::wstring text = L"a=1\nzażółć=T\n";
  ZcwinTextFile out;
  ASSERT_TRUE(out.Open(path("u16.ini").c_str(), L"wt,ccs=UNICODE"));
  EXPECT_TRUE(out.Write(text.c_str()));
  EXPECT_TRUE(out.Close());
  const std::string bytes = read("u16.ini");
  EXPECT_EQ(bytes.substr(0, 2), "\xFF\xFE");
  // Behind the two mark bytes each character takes two bytes, low byte first, and the line feed is
  // written as carriage return and line feed. The length of 8 is given because the literal holds
  // NUL bytes, which would otherwise end it.
  EXPECT_EQ(bytes.substr(2, 8), std::string("a\0=\0001\0\r\0", 8));

  const struct {
    const char* name;
    std::string bytes;
  } inputs[] = {
      {"u16.ini", bytes},
      {"u8bom.ini", "\xEF\xBB\xBF" "a=1\r\nza\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87=T"},
      {"u8.ini", "a=1\nza\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87=T\n"},
      {"cp1250.ini", "a=1\r\nza\xBF\xF3\xB3\xE6=T\r\n"},
      {"u16be.ini", std::string("\xFE\xFF\0a\0=\0001\0\n\0z\0a\x01\x7C\0\xF3\x01\x42\x01\x07\0=\0T", 26)},
  };
  for (const auto& in : inputs) {
    // The first input is already on disk as ZcwinTextFile wrote it. The others hold the same two
    // lines with other marks, line ends and encodings, with or without an end on the last line, so
    // one expected list serves them all.
    if (std::string(in.name) != "u16.ini") write(in.name, in.bytes);
    std::vector<std::wstring> lines;
    ASSERT_TRUE(zcwinReadLines(path(in.name).c_str(), lines)) << in.name;
    EXPECT_EQ(lines, (std::vector<std::wstring>{L"a=1", L"zażółć=T"})) << in.name;
  }
  std::vector<std::wstring> lines;
  EXPECT_FALSE(zcwinReadLines(path("missing.ini").c_str(), lines));
  EXPECT_FALSE(out.Open(path("no/such/dir/x.ini").c_str(), L"wt,ccs=UNICODE"));
}

TEST_F(WinServices, AppendingKeepsASingleMark) {
  ASSERT_TRUE(zcwinWriteText(path("log.txt").c_str(), L"one\n", ZcwinEncoding::Utf16Le, /*crlf=*/true));
  ZcwinTextFile more;
  ASSERT_TRUE(more.Open(path("log.txt").c_str(), L"a, ccs=UNICODE"));
  more.Write(L"two\n");
  more.Close();
  std::vector<std::wstring> lines;
  ASSERT_TRUE(zcwinReadLines(path("log.txt").c_str(), lines));
  // A second mark written by the append would turn up as an extra character in front of "two" and
  // fail this comparison.
  EXPECT_EQ(lines, (std::vector<std::wstring>{L"one", L"two"}));
}

#ifdef KROJA_CMAKE_COMMAND
// The build writes the install folder with kroja_write_registry; the host must read what it wrote.
TEST_F(WinServices, RegistryReadsWhatTheBuildFunctionWrites) {
  const fs::path script = dir / "write.cmake";
  // Backslashes are unescaped twice, by C++ and by CMake: four here are two in the script and one
  // in the value. The equals sign in the value checks that the reader splits the line at the first
  // one only.
  std::ofstream(script) << "list(APPEND CMAKE_MODULE_PATH \"" KROJA_CMAKE_MODULES "\")\n"
                        << "include(KrojaRegistry)\n"
                        << "kroja_write_registry(FILE \"" << (dir / "registry.txt").string()
                        << "\" KEY \"HKEY_LOCAL_MACHINE\\\\SOFTWARE\\\\KALVORY\\\\Kroja\\\\2017\\\\Kroja\""
                        << " NAME Path VALUE \"C:\\\\Kroja\\\\build=1\")\n";
  const std::string run = std::string(KROJA_CMAKE_COMMAND) + " -P " + script.string();
  ASSERT_EQ(std::system(run.c_str()), 0);
  ASSERT_EQ(std::system(run.c_str()), 0);  // a second run adds nothing
  std::wstring value;
  ASSERT_EQ(readPath(value), ERROR_SUCCESS);
  EXPECT_EQ(value, L"C:\\Kroja\\build=1");
  const std::string text = read("registry.txt");
  // The first and the last match being the same place means that the line occurs once; the value
  // read above already shows that it is there at all.
  EXPECT_EQ(text.find("Path="), text.rfind("Path="));
}
#endif
