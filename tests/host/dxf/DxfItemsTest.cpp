// DxfItemsTest.cpp: the group-code level of drawing files: tokenizing, formatting, typed values, errors.
// Every error must name the file line where reading failed.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "host/db/dxf/ZcDbDxfFiler.h"
#include "host/db/dxf/ZcDbDxfText.h"
#include "host/db/dxf/ZcDbDxfTokenizer.h"
#include "host/db/dxf/ZcDbDxfWriter.h"

namespace {

// Feeds short in-memory texts through the tokenizer, the writer and the filer and checks items,
// typed values and error messages. A tokenizer splits text into pairs of a group code line and a
// value line, a filer on a tokenizer turns item text into typed values, and a filer on a writer
// produces such pairs. Several tests write through one filer and read the result back through a
// second. items() drains a tokenizer until next() returns false, which happens at the end and on
// an error alike, so tests of bad input pass `error` to tell the two apart.
std::vector<std::pair<int, std::string>> items(std::string_view text, std::wstring* error = nullptr) {
  ZcDbDxfTokenizer in(text);
  std::vector<std::pair<int, std::string>> out;
  ZcDbDxfItem item;
  while (in.next(item)) out.emplace_back(item.code, std::string(item.text));
  if (error) *error = in.errorText();
  return out;
}

TEST(DxfTokenizer, ReadsLfCrlfBlanksAndByteOrderMark) {
  using V = std::vector<std::pair<int, std::string>>;
  // The blank in " 1.5" is part of the expected value: blanks around a group code are dropped, but
  // a value line is kept as written.
  V expected{{0, "SECTION"}, {2, "HEADER"}, {10, " 1.5"}};
  EXPECT_EQ(items("  0\nSECTION\n  2\nHEADER\n 10\n 1.5\n"), expected);
  EXPECT_EQ(items("0\r\nSECTION\r\n2\r\nHEADER\r\n10 \r\n 1.5"), expected);  // no final line end
  EXPECT_EQ(items("\xEF\xBB\xBF  0\nSECTION\n  2\nHEADER\n 10\n 1.5\n"), expected);
}

// A code without its value is reported at the line of the code. An empty line where a code belongs
// counts as a bad code, not as something to skip.
TEST(DxfTokenizer, MalformedTextNamesTheLine) {
  struct Case {
    const char* text;
    const wchar_t* error;
  } cases[] = {
      {"  0\nSECTION\nxx\nHEADER\n", L"line 3: a group code was expected, found \"xx\""},
      {"  0\nSECTION\n  2\n", L"line 3: the file ends after group code 2 without its value"},
      {"  0\nA\n\nB\n", L"line 3: a group code was expected, found \"\""},
      {"  0\nA\n 99999\nB\n", L"line 3: a group code was expected, found \"99999\""},
      {"  0\nA\n -1\nB\n", L"line 3: a group code was expected, found \"-1\""},
      {"AutoCAD Binary DXF\r\n\x1a", L"line 1: binary DXF files are not read; save the drawing as ASCII DXF"},
  };
  for (const Case& c : cases) {
    std::wstring error;
    items(c.text, &error);
    EXPECT_EQ(error, c.error) << c.text;
  }
}

TEST(DxfTokenizer, PeekAndUnreadGiveTheSameItemAgain) {
  ZcDbDxfTokenizer in("  1\nA\n  2\nB\n");
  ZcDbDxfItem item;
  ASSERT_EQ(in.peek()->code, 1);
  ASSERT_TRUE(in.next(item));
  EXPECT_EQ(item.text, "A");
  in.unread();
  ASSERT_TRUE(in.next(item));
  EXPECT_EQ(item.line, 1);
  ASSERT_TRUE(in.next(item));
  EXPECT_EQ(item.line, 3);
  // Both checks are needed, because next() returning false does not by itself tell a finished text
  // from a broken one.
  EXPECT_TRUE(in.atEnd());
  EXPECT_FALSE(in.failed());
}

// A whole number gets ".0" so that it still looks like a real, as 100 gives "100.0", while the
// exponent form 1e+300 goes without. NaN and infinity have no number form and are written as
// "0.0".
TEST(DxfWriter, DoublesRoundTripInShortestForm) {
  struct Case {
    double value;
    const char* text;
  } cases[] = {{1.0, "1.0"},          {-0.5, "-0.5"},    {0.1, "0.1"},
               {1e300, "1e+300"},     {100, "100.0"},    {M_PI, "3.141592653589793"},
               {std::nan(""), "0.0"}, {-INFINITY, "0.0"}};
  for (const Case& c : cases) {
    char buffer[40];
    EXPECT_EQ(zcdbDxfFormatDouble(c.value, buffer), c.text);
  }
  // Every bit of awkward values survives writing and reading.
  for (double v : {0.1 + 0.2, 1.0 / 3.0, std::numeric_limits<double>::denorm_min(), -123456.789e-20,
                   std::numeric_limits<double>::max()}) {
    ZcDbDxfWriter out;
    out.writeDouble(10, v);
    ZcDbDxfTokenizer in(out.text());
    ZcDbDxfFiler filer(in);
    ZcDbDxfItem item;
    ASSERT_TRUE(filer.next(item));
    // The comparison is exact. The sum 0.1 + 0.2 is 0.30000000000000004, so a writer that
    // shortened it to 0.3 would fail here.
    EXPECT_EQ(filer.asDouble(item), v);
  }
}

// Codes are padded to three places, so 62 becomes " 62" and the four-digit 1071 stays as it is. A
// point takes three pairs with codes 10 apart: 10, 20, 30. An empty string still writes its empty
// value line, since the reader would otherwise take the next code for the value.
TEST(DxfWriter, LinesHaveRightAlignedCodesAndNoTrailingBlanks) {
  ZcDbDxfWriter out;
  ZcDbDxfFiler filer(out);
  filer.writeString(0, L"LINE");
  filer.writeHandle(5, 0x2AF);
  filer.writeInt16(62, 256);
  filer.writeInt32(1071, -7);
  filer.writeBool(290, true);
  filer.writePoint(10, 1, 2.5, 0);
  filer.writeString(1000, L"");
  EXPECT_EQ(out.text(),
            "  0\nLINE\n  5\n2AF\n 62\n256\n1071\n-7\n290\n1\n 10\n1.0\n 20\n2.5\n 30\n0.0\n1000\n\n");
}

TEST(DxfText, WideTextSurvivesUtf8AndStaysOnItsLine) {
  struct Case {
    std::wstring text, back;
  } cases[] = {
      {L"Zażółć gęślą jaźń", L"Zażółć gęślą jaźń"},
      {L"\U0001F600 beyond the basic plane", L"\U0001F600 beyond the basic plane"},
      {L"^M and ^ stay as written", L"^M and ^ stay as written"},  // size layers are named "^" + size
      {L"^38 ^I ^J ^ M", L"^38 ^I ^J ^ M"},                          // caret pairs are not escapes
      {L"two\nlines\tand a tab", L"two\nlines\tand a tab"},          // control characters come back
      {L"a \\U+0041 typed \\U+ and \\P", L"a \\U+0041 typed \\U+ and \\P"},  // escapes typed as text
      {L"\x01\x1F\r\n", L"\x01\x1F\r\n"},
      {L"", L""},
  };
  for (const Case& c : cases) {
    ZcDbDxfWriter out;
    ZcDbDxfFiler writer(out);
    writer.writeString(1, c.text);
    // One line end follows the code and one follows the value. A raw line break inside the text
    // would make a third and shift every later pair.
    EXPECT_EQ(std::count(out.text().begin(), out.text().end(), '\n'), 2) << out.text();
    ZcDbDxfTokenizer in(out.text());
    ZcDbDxfFiler reader(in);
    ZcDbDxfItem item;
    ASSERT_TRUE(reader.next(item));
    EXPECT_EQ(reader.asString(item), c.back);
    EXPECT_EQ(out.text().find('\t'), std::string::npos);
  }
  // How a tab and a line break are written, and how other programs' escapes read.
  ZcDbDxfWriter out;
  ZcDbDxfFiler writer(out);
  writer.writeString(1, L"a\tb\nc");
  // An escape has exactly four hex digits. The b and c that follow are letters of the text,
  // although they would pass for hex digits too.
  EXPECT_EQ(out.text(), "  1\na\\U+0009b\\U+000Ac\n");
  ZcDbDxfTokenizer in("  1\nZa\\U+017C\\U+00f3\\U+0142\\U+00XX\\U+12\n");
  ZcDbDxfFiler reader(in);
  ZcDbDxfItem item;
  ASSERT_TRUE(reader.next(item));
  // Lower-case digits are accepted, as in 00f3. An escape with a wrong digit or fewer than four
  // digits stays in the text as typed.
  EXPECT_EQ(reader.asString(item), L"Zażół\\U+00XX\\U+12");
  // Bytes that are not UTF-8 (a code-page file) still read as text, byte by byte.
  EXPECT_EQ(zcdbDxfDecodeUtf8("caf\xE9 \xC3"), L"caf\u00E9 \u00C3");
}

TEST(DxfFiler, RecordEndsAtNextObjectOrExtendedData) {
  ZcDbDxfTokenizer in(
      "100\nAcDbEntity\n  8\n0\n100\nAcDbLine\n 10\n1\n 20\n2\n 11\n3\n1001\nAPP\n  0\nEOF\n");
  ZcDbDxfFiler filer(in);
  ZcDbDxfItem item;
  EXPECT_TRUE(filer.atSubclassData("AcDbEntity"));
  // A failed match consumes nothing, so the layer item after the first marker is still there for
  // nextInSubclass() to read.
  EXPECT_FALSE(filer.atSubclassData("AcDbLine"));
  ASSERT_TRUE(filer.nextInSubclass(item));
  EXPECT_EQ(filer.asString(item), L"0");
  EXPECT_FALSE(filer.nextInSubclass(item));  // stops before the next subclass marker
  EXPECT_TRUE(filer.atSubclassData("AcDbLine"));
  ASSERT_TRUE(filer.next(item));
  double x, y, z;
  // readPoint() starts from the item with x and takes the 20 that follows. Group 11 is not its z,
  // so it is left for the next read and z becomes 0.
  filer.readPoint(item, x, y, z);
  EXPECT_EQ(x, 1);
  EXPECT_EQ(y, 2);
  EXPECT_EQ(z, 0);  // absent z
  ASSERT_TRUE(filer.next(item));
  EXPECT_EQ(item.code, 11);
  // The end of a record is not an error: the 1001 item stays unread in the tokenizer and the
  // status remains eOk.
  EXPECT_FALSE(filer.next(item));  // xdata belongs to the framework
  EXPECT_EQ(in.peek()->code, 1001);
  EXPECT_EQ(filer.status(), Zcad::eOk);
}

TEST(DxfFiler, BadValuesAreErrorsNamingTheLine) {
  struct Case {
    const char* text;
    const wchar_t* error;
  } cases[] = {
      {" 10\n1.5x\n", L"line 1: group 10 needs a number, found \"1.5x\""},
      {" 10\n\n", L"line 1: group 10 needs a number, found \"\""},
      {" 70\nabc\n", L"line 1: group 70 needs an integer, found \"abc\""},
      {" 70\n70000\n", L"line 1: group 70 value is out of range"},
      {" 70\n1e300\n", L"line 1: group 70 needs an integer, found \"1e300\""},  // not converted before the check
      {"330\nXYZ\n", L"line 1: group 330 needs a hexadecimal handle, found \"XYZ\""},
      {"310\nABC\n", L"line 1: group 310 has an odd number of hexadecimal digits"},
      {"310\nAG\n", L"line 1: group 310 holds a character that is not hexadecimal"},
  };
  for (const Case& c : cases) {
    std::string text = std::string("  8\n0\n") + c.text;  // the bad item sits on line 3
    ZcDbDxfTokenizer in(text);
    ZcDbDxfFiler filer(in);
    ZcDbDxfItem item;
    ASSERT_TRUE(filer.next(item));
    ASSERT_TRUE(filer.next(item));
    std::vector<std::uint8_t> bytes;
    // The group code picks the typed read under test; both 310 cases go to the default branch.
    switch (item.code) {
      case 10:
        filer.asDouble(item);
        break;
      case 70:
        filer.asInt16(item);
        break;
      case 330:
        filer.asHandle(item);
        break;
      default:
        filer.appendBinary(item, bytes);
        break;
    }
    std::wstring expected = c.error;
    // "line " takes five characters, so index 5 holds the line digit. This works for one-digit
    // line numbers only.
    expected.replace(5, 1, L"3");
    EXPECT_EQ(filer.errorText(), expected);
    EXPECT_EQ(in.errorText(), expected);  // the file-level reader reports the same
    EXPECT_NE(filer.status(), Zcad::eOk);
    EXPECT_FALSE(filer.next(item));  // reading stops at the first error
  }
}

// An integer may have leading blanks, a plus sign or a zero fraction, and handle digits may be
// lower case. 4294967295 is 2^32 - 1, whose 32 bits read as a signed value give -1.
TEST(DxfFiler, LenientNumbersFromOtherWriters) {
  ZcDbDxfTokenizer in(" 70\n  1.0\n 62\n+7\n 90\n4294967295\n  5\n2af\n");
  ZcDbDxfFiler filer(in);
  ZcDbDxfItem item;
  filer.next(item);
  EXPECT_EQ(filer.asInt16(item), 1);
  filer.next(item);
  EXPECT_EQ(filer.asInt16(item), 7);
  filer.next(item);
  EXPECT_EQ(filer.asInt32(item), -1);  // unsigned 32-bit values written by some programs
  filer.next(item);
  EXPECT_EQ(filer.asHandle(item), 0x2AFu);
  EXPECT_EQ(filer.status(), Zcad::eOk);
}

TEST(DxfFiler, BinaryChunksStayWithinLineLimit) {
  std::vector<std::uint8_t> data(300);
  // Multiplying by 7 and keeping the low byte runs through all 256 byte values before repeating,
  // so 300 bytes include zero and 255.
  for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>(i * 7);
  ZcDbDxfWriter out;
  ZcDbDxfFiler writer(out);
  writer.writeBinary(310, data.data(), data.size());
  ZcDbDxfTokenizer in(out.text());
  ZcDbDxfFiler reader(in);
  ZcDbDxfItem item;
  std::vector<std::uint8_t> back;
  int lines = 0;
  while (reader.next(item)) {
    EXPECT_LE(item.text.size(), 254u);
    reader.appendBinary(item, back);
    ++lines;
  }
  // 254 hex digits hold 127 bytes, so 300 bytes need at least three lines: 127 + 127 + 46 when the
  // lines are filled.
  EXPECT_EQ(lines, 3);
  EXPECT_EQ(back, data);
}

}  // namespace
