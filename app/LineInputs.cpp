// LineInputs.cpp: script, pipe and terminal sources. The terminal's prompt may begin with new lines: they
// go to the output, and the line editor shows the prompt's last line; Tab completes command names.
#include "app/LineInputs.h"

#include <editline/readline.h>

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <vector>

#include "host/ed/ZcEdCommandNames.h"
#include "host/win/WinText.h"

bool ScriptInput::load(const std::wstring& path) {
  std::vector<std::wstring> lines;
  if (!zcwinReadLines(path.c_str(), lines)) return false;
  for (auto& l : lines) {
    if (!l.empty() && l.back() == L'\r') l.pop_back();
    if (!l.empty() && l[0] == L';') continue;
    lines_.push_back(std::move(l));
  }
  return true;
}

bool ScriptInput::readLine(std::wstring_view, std::wstring& line) {
  if (lines_.empty()) return false;
  line = std::move(lines_.front());
  lines_.pop_front();
  return true;
}

bool StreamInput::readLine(std::wstring_view, std::wstring& line) {
  std::string raw;
  if (!std::getline(std::cin, raw)) return false;
  if (!raw.empty() && raw.back() == '\r') raw.pop_back();
  line = zcwinFromUtf8(raw);
  return true;
}

namespace {

// Tab completes a command name: the first word of the line, from the host's and the modules' commands.
char* nextCommandName(const char* typed, int state) {
  static std::vector<std::wstring> names;
  static size_t next = 0;
  if (state == 0) {
    names = zcedCommandsStartingWith(zcwinFromUtf8(typed));
    next = 0;
  }
  return next < names.size() ? strdup(zcwinToUtf8(names[next++]).c_str()) : nullptr;
}

char** completeCommandName(const char* typed, int start, int) {
  rl_attempted_completion_over = 1;  // never file names
  return start == 0 ? rl_completion_matches(typed, nextCommandName) : nullptr;
}

}  // namespace

TerminalInput::TerminalInput() {
  using_history();
  rl_initialize();
  rl_attempted_completion_function = completeCommandName;
}

TerminalInput::~TerminalInput() = default;

bool TerminalInput::readLine(std::wstring_view prompt, std::wstring& line) {
  size_t lastBreak = prompt.find_last_of(L'\n');
  std::wstring shown(prompt);
  if (lastBreak != std::wstring_view::npos) {
    zcedWrite(prompt.substr(0, lastBreak + 1));
    shown = std::wstring(prompt.substr(lastBreak + 1));
  }
  char* raw = readline(zcwinToUtf8(shown).c_str());
  zcedNoteLineBroken();
  if (!raw) return false;  // end of input (Ctrl-D)
  std::string answer(raw);
  std::free(raw);
  if (!answer.empty()) add_history(answer.c_str());
  line = zcwinFromUtf8(answer);
  return true;
}
