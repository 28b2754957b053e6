// PrinterTest.cpp: what reaches the command line through the printers, the free print functions and the
// text lookup by number.
#include <gtest/gtest.h>

#include "host/rx/ZcadErrorStatus.h"
#include "module/LoadText.h"
#include "module/PendingCommand.h"
#include "tests/module/spine/ModuleTextFixture.h"
#include "toolkit/Printer.h"

namespace {

// Checks the exact text that each way of printing puts on the captured command line, new lines
// included. The fixture's small string table supplies the texts, and clearOutput separates one
// check from the next within a test.
class PrinterTest : public ModuleTextFixture {};

// A command whose work is still to come says so in one line under its English name.
TEST_F(PrinterTest, PendingCommandSaysOneLine) {
  KROJA_PENDING_COMMAND(Later_cmd, L"Kroja:Later", L"Kroja:Później", 1);
  clearOutput();
  Later_cmd().Execute();
  EXPECT_EQ(output(), L"\nKroja:Later: not available yet.");
}

TEST_F(PrinterTest, PrintLinesFramesEachLineWithNewLines) {
  struct Case {
    std::vector<const wchar_t*> lines;
    std::wstring printed;
  } cases[] = {
      {{L"A", L"B"}, L"\nA\nB\n"},
      {{}, L"\n"},
      {{L""}, L"\n\n"},
  };
  // One new line comes first, then each line with its own: no lines give a single new line, one
  // empty line gives two.
  for (const Case& c : cases) {
    clearOutput();
    CStringArray lines;
    for (const wchar_t* line : c.lines) lines.Add(line);
    ZWPrinter().printLines(lines);
    EXPECT_EQ(output(), c.printed);
  }
}

TEST_F(PrinterTest, PrintTextKeepsFormatCharactersAndNewLineFirstOnRequest) {
  // Passed on as a format, the text would lose its percent signs or read arguments that don't
  // exist.
  PrintText(L"100% %d %s");
  EXPECT_EQ(output(), L"100% %d %s");
  clearOutput();
  PrintText(L"x", /*newLineFirst=*/true);
  EXPECT_EQ(output(), L"\nx");
}

TEST_F(PrinterTest, StatusesAreShownWithTheHostText) {
  // PrintStatus puts the status on a line of its own, while ZWAlert's version adds no new lines.
  PrintStatus(0);
  EXPECT_EQ(output(), std::wstring(L"\n es: ") + zcadErrorStatusText(Zcad::eOk) + L"\n");
  clearOutput();
  ZWAlert().printStatus(Zcad::eWasOpenForWrite);
  EXPECT_EQ(output(), std::wstring(L" es: ") + zcadErrorStatusText(Zcad::eWasOpenForWrite));
}

TEST_F(PrinterTest, FilePrinterWritesNothingToTheCommandLine) {
  FilePrinter log;
  log.print(L"open: C:\\a.dxf");
  log.newLine();
  EXPECT_EQ(output(), L"");
  EXPECT_EQ(log.path(), L"C:\\ZWLoger.txt");
  EXPECT_EQ(log.written(), L"open: C:\\a.dxf\n");
}

TEST_F(PrinterTest, LoadTextFindsTextsAndReportsMissingOnes) {
  EXPECT_EQ(LoadText(42003), L"Brak bloku %s.");
  EXPECT_EQ(output(), L"");
  // 42999 is not in the fixture's table, so the result is empty and the report names the number.
  EXPECT_EQ(LoadText(42999), L"");
  EXPECT_EQ(output(), L"Pusty tekst\n42999");
}

}  // namespace
