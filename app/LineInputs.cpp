// LineInputs.cpp: script, pipe and terminal sources. The terminal's prompt may begin with new lines: they
// go to the output, and the line editor shows the prompt's last line.
#include "app/LineInputs.h"

#include <editline/readline.h>

#include <cstdlib>
#include <iostream>
#include <vector>

#include "host/win/WinText.h"

std::wstring krojaFromUtf8(const std::string& s) {
  std::wstring out;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
    char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k <= extra && i + k < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    out += static_cast<wchar_t>(cp);
    i += 1 + extra;
  }
  return out;
}

std::string krojaToUtf8(const std::wstring& w) {
  std::string out;
  for (wchar_t wc : w) {
    char32_t c = static_cast<char32_t>(wc);
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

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
  line = krojaFromUtf8(raw);
  return true;
}

TerminalInput::TerminalInput() {
  using_history();
  rl_initialize();
}

TerminalInput::~TerminalInput() = default;

bool TerminalInput::readLine(std::wstring_view prompt, std::wstring& line) {
  size_t lastBreak = prompt.find_last_of(L'\n');
  std::wstring shown(prompt);
  if (lastBreak != std::wstring_view::npos) {
    zcedWrite(prompt.substr(0, lastBreak + 1));
    shown = std::wstring(prompt.substr(lastBreak + 1));
  }
  char* raw = readline(krojaToUtf8(shown).c_str());
  zcedNoteLineBroken();
  if (!raw) return false;  // end of input (Ctrl-D)
  std::string answer(raw);
  std::free(raw);
  if (!answer.empty()) add_history(answer.c_str());
  line = krojaFromUtf8(answer);
  return true;
}
