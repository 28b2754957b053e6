// GuiTestSupport.h: scripted console input and collected output for dialog tests, and template parsing.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "host/ed/ZcEdConsole.h"
#include "host/gui/ZcGuiDialogTemplate.h"

// Redirects console input and output for as long as it lives. The order of members matters: the
// scopes take pointers to queue and output, so they are built after them and end before them.
struct ScriptedConsole {
  explicit ScriptedConsole(std::initializer_list<std::wstring> lines) : queue(lines), in(&queue), out(&output) {}
  ZcEdQueueInput queue;
  ZcEdStringOutput output;
  ZcEdInputScope in;
  ZcEdOutputScope out;
  bool Printed(const std::wstring& text) const { return output.text().find(text) != std::wstring::npos; }
};

inline ZcGuiDialogTemplate ParseTemplate(const std::wstring& text) {
  std::wstring error;
  auto parsed = ZcGuiParseDialogTemplate(text, error);
  // Reports the parser's message without stopping; the caller then gets an empty template.
  EXPECT_TRUE(parsed.has_value()) << std::string(error.begin(), error.end());
  return parsed.value_or(ZcGuiDialogTemplate{});
}
