// CStringTest.cpp: the wide string class and its array — formatting, pieces, editing, case and buffers.
#include <gtest/gtest.h>

#include <clocale>

#include "host/win/CString.h"
#include "host/win/CStringArray.h"
#include "host/win/WinCrt.h"
#include "host/win/WinResources.h"

// Holds the project's own CString, CStringArray, C runtime functions and string resources to the
// behaviour that Windows code expects of them, by calling each and comparing with results written
// out in full. The tests do not build on one another. Two of them change settings of the whole
// process, the resource handle with the language and the number locale, and put them back at their
// end.
TEST(CString, FormatUsesWindowsMeaningsOfConversions) {
  CString name(L"Przód");
  std::wstring other = L"tył";
  CString s;
  // In a wide format %s takes wide text and %S narrow, the Windows meaning. Strings are passed as
  // objects, with no cast to a pointer. 1.005 prints as 1.00 because the nearest double lies just
  // below it, and 1LL << 40 needs all 64 bits of %I64d.
  s.Format(L"%s|%d|%.2f|%c|%S|%5s|%-3d|%I64d|%ls|%%", name, 42, 1.005, L'ł', "ab", L"x", 7, 1LL << 40, other);
  EXPECT_EQ(s, L"Przód|42|1.00|ł|ab|    x|7  |1099511627776|tył|%");
  s.AppendFormat(L"+%s", L"więcej");
  EXPECT_EQ(s.Right(7), L"+więcej");
}

TEST(CString, FormatGrowsForLongResults) {
  const CString big(L'x', 5000);
  CString s;
  s.Format(L"[%s]", big);
  EXPECT_EQ(s.GetLength(), 5002);
}

// The rewrite turns Windows conversions into those of the C library: %s becomes %ls, %S becomes
// %s, %I64u becomes %llu. Flags, star widths and "%%" have to pass through untouched.
TEST(CString, PortableFormatRewrite) {
  const struct { const wchar_t* in; const wchar_t* out; } cases[] = {
      {L"%s %S %hs %ls %ws", L"%ls %s %s %ls %ls"},
      {L"%c %C %lc", L"%lc %c %lc"},
      {L"%I64u %Iu %I32d %lld %hd", L"%llu %zu %d %lld %hd"},
      {L"%-*.*s 100%%", L"%-*.*ls 100%%"},
  };
  for (const auto& c : cases) EXPECT_EQ(zcwinPortableFormat(c.in), c.out) << c.in;
}

// Arguments outside the text are never an error: a negative count gives nothing, a count too large
// stops at the end, and a start past the end gives an empty string.
TEST(CString, PiecesClampOutOfRangeArguments) {
  const CString s(L"abcdef");
  EXPECT_EQ(s.Left(2), L"ab");
  EXPECT_EQ(s.Left(99), L"abcdef");
  EXPECT_EQ(s.Left(-1), L"");
  EXPECT_EQ(s.Mid(4), L"ef");
  EXPECT_EQ(s.Mid(2, 2), L"cd");
  EXPECT_EQ(s.Mid(5, 10), L"f");
  EXPECT_EQ(s.Mid(10), L"");
  EXPECT_EQ(s.Right(2), L"ef");
  EXPECT_EQ(s.Right(10), L"abcdef");
  EXPECT_EQ(CString(L"123abc").SpanIncluding(L"0123456789"), L"123");
  EXPECT_EQ(CString(L"ab;cd").SpanExcluding(L";"), L"ab");
}

TEST(CString, FindAndReverseFind) {
  const CString s(L"a\\b\\c.txt");
  EXPECT_EQ(s.Find(L'\\'), 1);
  // The search starts at index 2, just past the first backslash, so it finds the second one at
  // index 3.
  EXPECT_EQ(s.Find(L'\\', 2), 3);
  EXPECT_EQ(s.Find(L"c.t"), 4);
  EXPECT_EQ(s.Find(L"zz"), -1);
  EXPECT_EQ(s.Find(L'a', 99), -1);
  EXPECT_EQ(s.ReverseFind(L'\\'), 3);
  EXPECT_EQ(s.ReverseFind(L'q'), -1);
  // The earliest place in the text wins, not the first character of the set: the backslash at 1
  // comes before the dot at 5.
  EXPECT_EQ(s.FindOneOf(L".\\"), 1);
}

TEST(CString, TokenizeSkipsEmptyTokensAndEnds) {
  const CString s(L";;a;bb;;c;");
  std::vector<std::wstring> tokens;
  int pos = 0;
  // Tokenize moves pos past each token and sets it to -1 when none is left. The loop has to test
  // pos, and only after the call, since the last call gives no token.
  for (CString t = s.Tokenize(L";", pos); pos != -1; t = s.Tokenize(L";", pos)) tokens.push_back(t.str());
  EXPECT_EQ(tokens, (std::vector<std::wstring>{L"a", L"bb", L"c"}));
}

// Replace and Remove return how many they changed, Insert and Delete the new length. After Remove
// the text is "abc"; inserting "XY" at 1 makes 5, and the "!" for index 99 goes to the end, making
// 6. Delete(3, 10) removes only the one character there is. Replacing an empty string does
// nothing.
TEST(CString, EditingCounts) {
  CString s(L"a-b-c");
  EXPECT_EQ(s.Replace(L'-', L'+'), 2);
  EXPECT_EQ(s.Replace(L"+", L"--"), 2);
  EXPECT_EQ(s, L"a--b--c");
  EXPECT_EQ(s.Replace(L"", L"x"), 0);
  EXPECT_EQ(s.Remove(L'-'), 4);
  EXPECT_EQ(s.Insert(1, L"XY"), 5);
  EXPECT_EQ(s.Insert(99, L'!'), 6);
  EXPECT_EQ(s, L"aXYbc!");
  EXPECT_EQ(s.Delete(1, 2), 4);
  EXPECT_EQ(s.Delete(3, 10), 3);
  EXPECT_EQ(s, L"abc");
}

TEST(CString, TrimWithAndWithoutCharacters) {
  EXPECT_EQ(CString(L" \t a b \n").Trim(), L"a b");
  EXPECT_EQ(CString(L"  a ").TrimLeft(), L"a ");
  EXPECT_EQ(CString(L"  a ").TrimRight(), L"  a");
  EXPECT_EQ(CString(L"xxaxx").Trim(L'x'), L"a");
  // The argument is a set of characters, taken off the right end only, so the zero before the
  // point stays.
  EXPECT_EQ(CString(L"0.500").TrimRight(L"0"), L"0.5");
  EXPECT_EQ(CString(L"\"q\"").Trim(L"\""), L"q");
  EXPECT_EQ(CString(L"   ").Trim(), L"");
}

TEST(CString, CaseFoldsPolishLetters) {
  EXPECT_EQ(CString(L"zażółć gęślą jaźń").MakeUpper(), L"ZAŻÓŁĆ GĘŚLĄ JAŹŃ");
  EXPECT_EQ(CString(L"ŁÓDŹ").MakeLower(), L"łódź");
  EXPECT_EQ(CString(L"Przód").CompareNoCase(L"PRZÓD"), 0);
  EXPECT_LT(CString(L"abc").CompareNoCase(L"ABD"), 0);
  EXPECT_GT(CString(L"b").Compare(L"a"), 0);
  // A null pointer is accepted and sorts before "a".
  EXPECT_EQ(CString(L"a").Compare(nullptr), 1);
}

TEST(CString, BufferAccess) {
  CString s(L"ab");
  wchar_t* buf = s.GetBuffer(10);
  wcscpy(buf, L"hello");
  // Without a length, the text ends at the terminator written into the buffer. ReleaseBuffer(3)
  // below cuts "hallo" to "hal" instead. The length is settled only by this call, so it must
  // follow each write through the pointer.
  s.ReleaseBuffer();
  EXPECT_EQ(s, L"hello");
  s.GetBuffer(0)[1] = L'a';
  s.ReleaseBuffer(3);
  EXPECT_EQ(s, L"hal");
  s.SetAt(0, L'H');
  EXPECT_EQ(s[0], L'H');
  EXPECT_EQ(s.GetAt(2), L'l');
}

TEST(CString, OperatorsAndConversions) {
  CString a(L"ab");
  const CString b = a + L"c" + L'd' + CString(L"e");
  EXPECT_EQ(b, L"abcde");
  EXPECT_EQ(L"x" + a, L"xab");
  EXPECT_TRUE(a < b);
  EXPECT_TRUE(a != b);
  EXPECT_EQ(std::wcslen(static_cast<LPCTSTR>(b)), 5u);
  // Narrow text is read as UTF-8. A sequence cut short, as in the last check, becomes U+FFFD and
  // does not fail.
  EXPECT_EQ(CString("zielony ż").str(), L"zielony ż");
  EXPECT_EQ(CString(L"ż").ToUtf8(), "\xC5\xBC");
  EXPECT_EQ(zcwinFromUtf8("a\xC5"), L"a\uFFFD");
}

TEST(CString, LoadStringFromCurrentResourceHandle) {
  // One string a line: number, tab, text. Escapes such as \t, \n and a doubled backslash are
  // decoded on loading, and the remark and the line without a number are passed over.
  static const char pl[] = "# comment\n100\tTekst\\tz\\\\n\\n\n101\tŁódź\nbad line\n";
  static const char en[] = "100\tText\n";
  static const ZcwinResource items[] = {
      {"strings", "pl", reinterpret_cast<const unsigned char*>(pl), sizeof pl - 1},
      {"strings", "en", reinterpret_cast<const unsigned char*>(en), sizeof en - 1},
      {"dialogs", "IDD_ABOUT", reinterpret_cast<const unsigned char*>("T"), 1},
  };
  static const ZcwinResourceTable table{kZcwinResourceTableVersion, 3, items};
  // No real module has this handle; it only links the registration with the lookups.
  const auto module = reinterpret_cast<HINSTANCE>(0x1234);
  zcwinRegisterResources(module, &table);
  const HINSTANCE before = AfxGetResourceHandle();
  AfxSetResourceHandle(module);

  CString s;
  EXPECT_TRUE(s.LoadString(100));
  EXPECT_EQ(s, L"Tekst\tz\\n\n");
  // A failed load empties the string, so the text loaded before cannot be taken for the answer.
  EXPECT_FALSE(s.LoadString(999));
  EXPECT_TRUE(s.IsEmpty());
  s.Format(101u);
  EXPECT_EQ(s, L"Łódź");

  // The new language counts from the next load, with no need to register the table again.
  zcrxSetLanguage(L"en");
  EXPECT_TRUE(s.LoadString(100));
  EXPECT_EQ(s, L"Text");
  EXPECT_FALSE(s.LoadString(101));  // no fallback to another language
  zcrxSetLanguage(L"pl");

  wchar_t buf[4];
  // Room for 4 includes the terminator, so only 3 of the 4 letters fit, and the result counts the
  // letters copied.
  EXPECT_EQ(LoadStringW(module, 101, buf, 4), 3);
  EXPECT_STREQ(buf, L"Łód");
  const unsigned char* data = nullptr;
  size_t size = 0;
  EXPECT_TRUE(zcwinFindResource(module, L"dialogs", L"IDD_ABOUT", &data, &size));
  EXPECT_EQ(size, 1u);
  EXPECT_FALSE(zcwinFindResource(module, L"dialogs", L"IDD_NONE", &data, &size));

  zcwinUnregisterResources(module);
  EXPECT_EQ(zcwinFindString(module, 100), nullptr);
  AfxSetResourceHandle(before);
}

// The inserts make a, b, c, d. Append returns the index of the first element added, 4, and
// RemoveAt(1, 2) takes out b and c, leaving a, d, e. The copy must keep its three elements after
// the source is emptied.
TEST(CStringArray, EditingKeepsOrder) {
  CStringArray a;
  EXPECT_EQ(a.Add(L"b"), 0);
  a.Add(L"d");
  a.InsertAt(0, L"a");
  a.InsertAt(2, L"c");
  CStringArray b;
  b.Add(L"e");
  EXPECT_EQ(a.Append(b), 4);
  EXPECT_EQ(a.GetSize(), 5);
  a.RemoveAt(1, 2);
  EXPECT_EQ(a[0], L"a");
  EXPECT_EQ(a.GetAt(1), L"d");
  a.SetAt(1, L"D");
  a.ElementAt(2) += L"!";
  EXPECT_EQ(a[2], L"e!");
  CStringArray c;
  c.Copy(a);
  a.RemoveAll();
  EXPECT_EQ(a.GetCount(), 0);
  EXPECT_EQ(c.GetCount(), 3);
  EXPECT_EQ(c[1], L"D");
}

// The size comes from the array itself: 8 places hold 7 characters and the terminator. When a
// result does not fit, the buffer is left empty, not cut short, and the return value tells of the
// failure.
TEST(WinCrt, BufferFunctionsUseWindowsFormatsAndNeverOverflow) {
  wchar_t buf[8];
  EXPECT_EQ(swprintf_s(buf, L"%s-%d", L"ab", 5), 4);
  EXPECT_STREQ(buf, L"ab-5");
  EXPECT_EQ(swprintf_s(buf, L"%s", L"too long text"), -1);
  EXPECT_STREQ(buf, L"");
  EXPECT_EQ(wcscpy_s(buf, L"1234567"), 0);
  EXPECT_NE(wcscat_s(buf, L"8"), 0);
  EXPECT_STREQ(buf, L"");
  EXPECT_EQ(wcscpy_s(buf, L"ab"), 0);
  EXPECT_EQ(wcscat_s(buf, L"cd"), 0);
  EXPECT_STREQ(buf, L"abcd");
  EXPECT_EQ(_wcsicmp(L"Łódź", L"ŁÓDŹ"), 0);
  EXPECT_EQ(_wcsnicmp(L"KrojaX", L"krojaY", 5), 0);
  EXPECT_DOUBLE_EQ(_wtof(L"12.5abc"), 12.5);
  EXPECT_EQ(_wtoi(L"-3x"), -3);
  EXPECT_EQ(_wtoi(L"abc"), 0);
  EXPECT_STREQ(_itow(-42, buf, 10), L"-42");
  EXPECT_STREQ(_itow(255, buf, 16), L"ff");
}

TEST(CString, NumbersKeepTheirPointInAnyLocale) {
#ifdef KROJA_COMMA_LOCALE_DIR
  // Has to be set before setlocale, which looks for locales there.
  setenv("LOCPATH", KROJA_COMMA_LOCALE_DIR, 1);
#endif
  if (!std::setlocale(LC_NUMERIC, "xx_XX.UTF-8")) GTEST_SKIP() << "no locale with a decimal comma";
  wchar_t probe[16];
  std::swprintf(probe, 16, L"%.1f", 0.5);
  ASSERT_STREQ(probe, L"0,5");  // the C library itself now writes a comma
  CString s;
  s.Format(L"%0.6f|%S", 0.1, "zażółć");
  EXPECT_EQ(s, L"0.100000|zażółć");
  EXPECT_DOUBLE_EQ(_wtof(L"2.5"), 2.5);
  // The locale belongs to the whole process, so it is put back for the tests that follow.
  std::setlocale(LC_NUMERIC, "C");
  unsetenv("LOCPATH");
}

// An index equal to the length is already outside: "ab" ends at 1. Unlike the clamped pieces
// above, this ends the process; EXPECT_DEATH runs each statement in a child process, so the test
// itself goes on.
TEST(CStringDeathTest, IndexesOutsideAreBrokenInvariants) {
  const CString s(L"ab");
  CStringArray a;
  a.Add(L"x");
  EXPECT_DEATH(s.GetAt(2), "invariant broken");
  EXPECT_DEATH(a.GetAt(1), "invariant broken");
  EXPECT_DEATH(a.RemoveAt(0, 2), "invariant broken");
}
