// ZcGuiPrompt.cpp: one answer line from the console's current input source.
#include "host/gui/ZcGuiPrompt.h"

#include <cwctype>

#include "host/ed/ZcEdConsole.h"

namespace {
std::wstring Trim(const std::wstring& text) {
  const auto first = text.find_first_not_of(L" \t\r");
  if (first == std::wstring::npos) return {};
  const auto last = text.find_last_not_of(L" \t\r");
  return text.substr(first, last - first + 1);
}
}  // namespace

ZcGuiAnswer ZcGuiReadAnswer(std::wstring_view prompt, std::wstring& line) {
  std::wstring raw;
  // The host's own prompts follow a message on a line of their own, as the command prompt does.
  if (!prompt.starts_with(L'\n')) zcedStartLine();
  if (!zcedReadLine(prompt, raw)) {
    line.clear();
    return ZcGuiAnswer::kNoInput;
  }
  line = Trim(raw);
  if (line == L"^C") return ZcGuiAnswer::kEscape;
  return ZcGuiAnswer::kLine;
}

void ZcGuiPrint(std::wstring_view text) { zcedWrite(text); }

std::wstring ZcGuiLower(std::wstring_view text) {
  std::wstring lower(text);
  for (auto& ch : lower) ch = static_cast<wchar_t>(std::towlower(ch));
  return lower;
}
