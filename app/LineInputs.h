// LineInputs.h: the program's input sources — a script file, standard input, and the terminal with line
// editing and history.
#pragma once

#include "host/win/CString.h"

#include <cstdio>
#include <deque>
#include <string>

#include "host/ed/ZcEdConsole.h"


// A script: one answer per line; lines starting with ";" are comments. UTF-8 or UTF-16 with a mark.
class ScriptInput : public ZcEdInputSource {
 public:
  bool load(const std::wstring& path);
  bool readLine(std::wstring_view prompt, std::wstring& line) override;

 private:
  std::deque<std::wstring> lines_;
};

// Standard input that is not a terminal (a pipe): read like a script, echoed like one.
class StreamInput : public ZcEdInputSource {
 public:
  bool readLine(std::wstring_view prompt, std::wstring& line) override;
};

// The terminal: prompts shown by the line editor, answers kept in the history.
class TerminalInput : public ZcEdInputSource {
 public:
  TerminalInput();
  ~TerminalInput() override;
  bool isInteractive() const override { return true; }
  bool readLine(std::wstring_view prompt, std::wstring& line) override;
};
