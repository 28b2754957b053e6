// ZcEdConsole.cpp: the input-source stack and the output sink of the command line.
#include "host/ed/ZcEdConsole.h"

#include <cstdarg>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "host/win/CString.h"

namespace {

// Standard output as UTF-8, whatever the C locale.
class StdoutSink : public ZcEdOutputSink {
 public:
  void write(std::wstring_view text) override {
    std::string utf8 = zcwinToUtf8(text);
    std::fwrite(utf8.data(), 1, utf8.size(), stdout);
    std::fflush(stdout);
  }
};

struct Console {
  std::vector<ZcEdInputSource*> sources;
  std::deque<std::wstring> pending;  // answers given ahead on one line, read before the source
  ZcEdOutputSink* sink = nullptr;
  StdoutSink stdoutSink;
  // An echoed answer leaves the line open: the next text starts a new line unless it starts with one
  // itself, so the module's texts appear exactly as formatted and no blank lines come between them.
  bool lineOpen = false;
  // After the terminal's own line break (an answer typed and Enter), one opening "\n" is already shown.
  bool terminalBroke = false;
  bool lastAnswerShown = true;
  // The text written last did not end its line.
  bool midLine = false;
};

Console& console() {
  static Console instance;
  return instance;
}

}  // namespace

bool ZcEdQueueInput::readLine(std::wstring_view, std::wstring& line) {
  if (lines_.empty()) return false;
  line = std::move(lines_.front());
  lines_.pop_front();
  return true;
}

void zcedPushInputSource(ZcEdInputSource* source) { console().sources.push_back(source); }

void zcedPopInputSource() {
  if (!console().sources.empty()) console().sources.pop_back();
}

ZcEdInputSource* zcedCurrentInputSource() {
  return console().sources.empty() ? nullptr : console().sources.back();
}

bool zcedReadLine(std::wstring_view prompt, std::wstring& line) {
  line.clear();
  Console& c = console();
  ZcEdInputSource* source = zcedCurrentInputSource();
  if (!c.pending.empty()) {
    zcedWrite(prompt);
    line = std::move(c.pending.front());
    c.pending.pop_front();
  } else if (!source) {
    return false;
  } else if (source->isInteractive()) {
    const bool read = source->readLine(prompt, line);
    c.lastAnswerShown = !read || source->lastAnswerShown();
    return read;
  } else {
    zcedWrite(prompt);
    if (!source->readLine(prompt, line)) {
      zcedWrite(L"\n");
      return false;
    }
  }
  zcedWrite(line);
  c.lineOpen = true;
  c.lastAnswerShown = true;
  return true;
}

bool zcedLastAnswerShown() { return console().lastAnswerShown; }

void zcedUnreadLine(std::wstring line) { console().pending.push_front(std::move(line)); }

void zcedClearPendingInput() { console().pending.clear(); }

void zcedNoteLineBroken() {
  console().lineOpen = false;
  console().midLine = false;
  console().terminalBroke = true;
}

void zcedEcho(std::wstring_view prompt, std::wstring_view answer) {
  zcedWrite(prompt);
  zcedWrite(answer);
  console().lineOpen = true;
}

void zcedSetOutputSink(ZcEdOutputSink* sink) {
  console().sink = sink;
  console().midLine = false;  // a new sink starts on a line of its own
}

ZcEdOutputSink* zcedOutputSink() { return console().sink; }

void zcedWrite(std::wstring_view text) {
  Console& c = console();
  if (text.empty()) return;
  ZcEdOutputSink* sink = c.sink ? c.sink : &c.stdoutSink;
  if (c.terminalBroke && text.front() == L'\n') text.remove_prefix(1);
  c.terminalBroke = false;
  if (c.lineOpen && text.front() != L'\n') sink->write(L"\n");
  c.lineOpen = false;
  if (text.empty()) return;
  sink->write(text);
  c.midLine = text.back() != L'\n';
}

void zcedStartLine() {
  if (console().midLine) zcedWrite(L"\n");
}

int zcutPrintf(const wchar_t* format, ...) {
  std::vector<wchar_t> buffer(512);
  for (;;) {
    va_list args;
    va_start(args, format);
    int n = std::vswprintf(buffer.data(), buffer.size(), format, args);
    va_end(args);
    if (n >= 0) {
      zcedWrite(std::wstring_view(buffer.data(), static_cast<size_t>(n)));
      return n;
    }
    if (buffer.size() > (1u << 22)) return -1;  // a format error, not a short buffer
    buffer.resize(buffer.size() * 4);
  }
}
