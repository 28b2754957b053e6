// ErrorHandlerTest.cpp: messages of the error handlers by code, from the module's texts.
#include <gtest/gtest.h>

#include "tests/module/spine/ModuleTextFixture.h"
#include "toolkit/Printer.h"
#include "toolkit/ErrorHandler.h"

namespace {

class ErrorHandlerTest : public ModuleTextFixture {};

TEST_F(ErrorHandlerTest, MessagesByCodeWithTheirArguments) {
  struct Case {
    int code;
    const wchar_t* detail;
    const wchar_t* message;
  } cases[] = {
      {-1, L"C:\\a.ini", L"Nie można otworzyć C:\\a.ini. Sprawdź ustawienia."},
      {-2, L"ignored", L"Moduł Kroja nie jest zainstalowany."},
      {-3, L"GradePoint", L"Brak bloku GradePoint."},
      {-11, L"x", L"Nie wybrano elementów."},
      {-102, L"50%", L"Zła nazwa: 50%"},
      {-7, L"x", L""},     // not in the table
      {42003, L"x", L""},  // a text number is not a code
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    Kroja_ErrorHandler handler(c.code, c.detail);
    EXPECT_EQ(handler.getMessage(), c.message);
    EXPECT_EQ(handler.code, c.code);
    EXPECT_EQ(handler.detail, c.detail);
  }
  EXPECT_EQ(output(), L"");
}

TEST_F(ErrorHandlerTest, PrintMessageWritesTheMessageAsItIs) {
  Kroja_ErrorHandler(-102, L"%d").printMessage();
  EXPECT_EQ(output(), L"Zła nazwa: %d");
}

// A code whose text is missing gives an empty message and the missing-text report.
TEST_F(ErrorHandlerTest, MissingTextGivesAnEmptyMessage) {
  EXPECT_EQ(Kroja_ErrorHandler(-4, L"x").getMessage(), L"");
  EXPECT_EQ(output(), L"Pusty tekst\n42004");
}

// The boxes print as "[caption] (icon)" then the text; the queued "ok" answers them.
TEST_F(ErrorHandlerTest, BoxesCarryTheirCaptionAndIcon) {
  ZcEdQueueInput answers{L"ok", L"ok"};
  ZcEdInputScope input(&answers);
  Kroja_ErrorHandler(-2, L"").showMessage();
  EXPECT_NE(output().find(L"\n[Kroja] (error)\nModuł Kroja nie jest zainstalowany.\n"), std::wstring::npos) << output();
  clearOutput();
  ZWAlert().alert(L"100%");
  EXPECT_NE(output().find(L"\n[]\n100%\n"), std::wstring::npos) << output();
  EXPECT_TRUE(answers.empty());
}

}  // namespace
