// ZcEdConsole.h: where the command line's answers come from and where its text goes.
// The terminal, a script file and a test's queue are input sources of one kind; sources stack, so a
// script can run a nested script and a dialog can read its actions from the same source.
#pragma once

#include <deque>
#include <string>
#include <string_view>

class ZcEdInputSource {
 public:
  virtual ~ZcEdInputSource() = default;
  // Reads the next answer line (no line end) after showing `prompt` where the source shows prompts.
  // Answers false when the source has nothing more to give (end of a script or of a test queue).
  virtual bool readLine(std::wstring_view prompt, std::wstring& line) = 0;
  // A terminal answers true: it shows prompts itself and can wait for the user.
  virtual bool isInteractive() const { return false; }
  // False when the last answer came from a program and was not shown (a command list while CMDECHO is 0):
  // what the host says about that answer is then not shown either.
  virtual bool lastAnswerShown() const { return true; }
};

class ZcEdOutputSink {
 public:
  virtual ~ZcEdOutputSink() = default;
  virtual void write(std::wstring_view text) = 0;
};

// A fixed list of answers, for tests and for host commands that feed themselves.
class ZcEdQueueInput : public ZcEdInputSource {
 public:
  ZcEdQueueInput() = default;
  ZcEdQueueInput(std::initializer_list<std::wstring> lines) : lines_(lines) {}
  void push(std::wstring line) { lines_.push_back(std::move(line)); }
  bool empty() const { return lines_.empty(); }
  size_t size() const { return lines_.size(); }
  bool readLine(std::wstring_view prompt, std::wstring& line) override;

 private:
  std::deque<std::wstring> lines_;
};

// Collects everything written, for tests and transcripts.
class ZcEdStringOutput : public ZcEdOutputSink {
 public:
  void write(std::wstring_view text) override { text_.append(text); }
  const std::wstring& text() const { return text_; }
  void clear() { text_.clear(); }

 private:
  std::wstring text_;
};

// The console of the host: the innermost input source and the output sink in force.
// Sources are not owned; the pusher pops what it pushed (ZcEdInputScope does both).
void zcedPushInputSource(ZcEdInputSource* source);
void zcedPopInputSource();
ZcEdInputSource* zcedCurrentInputSource();  // null when no source is pushed
// Reads the next line from the innermost source; false (with `line` empty) when there is none
// or it is exhausted. Non-interactive sources have the prompt and the answer echoed to the output; the
// line stays open after the answer, and the next text that does not start a line itself starts one.
bool zcedReadLine(std::wstring_view prompt, std::wstring& line);
// Whether the answer zcedReadLine gave last was shown (typed, or echoed), so that the host's reply to it is shown.
bool zcedLastAnswerShown();
// Puts an answer back to be read next, before the source (the rest of a line that held several answers).
void zcedUnreadLine(std::wstring line);
void zcedClearPendingInput();  // after a cancel, answers typed ahead are dropped

// A terminal source tells that the user's Enter has ended the line: one opening "\n" of the next text is
// already on the screen.
void zcedNoteLineBroken();
// Shows a prompt and its answer as a non-interactive source's answers are shown.
void zcedEcho(std::wstring_view prompt, std::wstring_view answer);

void zcedSetOutputSink(ZcEdOutputSink* sink);  // null restores standard output (UTF-8)
ZcEdOutputSink* zcedOutputSink();
void zcedWrite(std::wstring_view text);
// Ends the line that the text written last left open, so that what comes next starts a line of its own.
void zcedStartLine();

// printf-style output to the command line, as wide text; answers the number of characters written.
int zcutPrintf(const wchar_t* format, ...);

class ZcEdInputScope {
 public:
  explicit ZcEdInputScope(ZcEdInputSource* source) { zcedPushInputSource(source); }
  ~ZcEdInputScope() { zcedPopInputSource(); }
  ZcEdInputScope(const ZcEdInputScope&) = delete;
  ZcEdInputScope& operator=(const ZcEdInputScope&) = delete;
};

class ZcEdOutputScope {
 public:
  explicit ZcEdOutputScope(ZcEdOutputSink* sink) : previous_(zcedOutputSink()) { zcedSetOutputSink(sink); }
  ~ZcEdOutputScope() { zcedSetOutputSink(previous_); }
  ZcEdOutputScope(const ZcEdOutputScope&) = delete;
  ZcEdOutputScope& operator=(const ZcEdOutputScope&) = delete;

 private:
  ZcEdOutputSink* previous_;
};
