// ZcGuiPrompt.h: how the host's boxes talk to the user — printing through the console and reading one
// answer line from the current input source, with ^C as escape and "no input left" told apart.
#pragma once

#include <string>
#include <string_view>

enum class ZcGuiAnswer { kLine, kEscape, kNoInput };

// Reads one answer; `line` holds the trimmed text for kLine.
ZcGuiAnswer ZcGuiReadAnswer(std::wstring_view prompt, std::wstring& line);
void ZcGuiPrint(std::wstring_view text);
// Lower-cased copy, for matching answer words.
std::wstring ZcGuiLower(std::wstring_view text);
