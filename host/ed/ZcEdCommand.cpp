// ZcEdCommand.cpp: the list input source, the active-command stack behind CMDNAMES, and the command line.
#include "host/ed/ZcEdCommand.h"

#include <cstdarg>
#include <cwctype>
#include <deque>
#include <optional>

#include "host/db/ZcDbDatabase.h"
#include "host/ed/ZcEdCommandNames.h"
#include "host/ed/ZcEdConsole.h"
#include "host/ed/ZcEdInputParse.h"
#include "host/ed/ZcEdInputRequest.h"
#include "host/ed/ZcEdSelection.h"
#include "host/ed/ZcEdVars.h"
#include "host/rx/ZcEdCommandStack.h"

namespace {

struct RunnerState {
  std::vector<std::wstring> active;
  std::vector<int> results;  // one per active command
  bool quit = false;
  ZcEdEnameToText enameToText = nullptr;
  std::wstring lastCommand;
  bool pickFirstOffered = false;  // the command started at the prompt may take the pick-first set
};

RunnerState& state() {
  static RunnerState s;
  return s;
}

std::wstring upper(std::wstring s) {
  for (auto& c : s) c = static_cast<wchar_t>(std::towupper(c));
  return s;
}

const bool kRegistered = (zcedRegisterVarProvider(L"CMDNAMES", {[] {
                            std::wstring names;
                            for (const auto& n : state().active) names += (names.empty() ? L"" : L"'") + n;
                            return ZcEdVarValue(names);
                          },
                                                                {}}),
                          true);

// Answers of a command list; "\" and the end of the list hand over to the source beneath.
class ListInput : public ZcEdInputSource {
 public:
  ListInput(std::deque<std::wstring> answers, ZcEdInputSource* user) : answers_(std::move(answers)), user_(user) {}
  bool isInteractive() const override { return true; }  // does its own echo
  bool readLine(std::wstring_view prompt, std::wstring& line) override {
    if (answers_.empty() || answers_.front() == L"\\") {
      if (!answers_.empty()) answers_.pop_front();
      shown_ = true;
      return readFromUser(prompt, line);
    }
    line = std::move(answers_.front());
    answers_.pop_front();
    shown_ = zcedVarShort(L"CMDECHO") != 0;
    if (shown_) zcedEcho(prompt, line);
    return true;
  }
  bool lastAnswerShown() const override { return shown_; }
  bool hasAnswers() const { return !answers_.empty(); }
  std::wstring takeAnswer() {
    std::wstring a = std::move(answers_.front());
    answers_.pop_front();
    return a;
  }

 private:
  bool readFromUser(std::wstring_view prompt, std::wstring& line) {
    if (!user_) return false;
    if (user_->isInteractive()) return user_->readLine(prompt, line);
    zcedWrite(prompt);
    if (!user_->readLine(prompt, line)) return false;
    zcedEcho(L"", line);
    return true;
  }

  std::deque<std::wstring> answers_;
  ZcEdInputSource* user_;
  bool shown_ = true;
};

// Commands that work on the undo journal itself or replace the drawing run outside an undo group.
bool runsOutsideUndoGroup(const std::wstring& name) {
  for (const wchar_t* n : {L"UNDO", L"U", L"NEW", L"OPEN", L"QUIT"})
    if (name == n) return true;
  return false;
}

// Commands of the view alone: the journal holds no view, so one that changed nothing in the drawing is no step of
// its own, and U after it takes back the change before (modules end their work with a REGEN).
bool changesOnlyTheView(const std::wstring& name) {
  for (const wchar_t* n : {L"ZOOM", L"REGEN", L"REDRAW", L"-VIEW"})
    if (name == n) return true;
  return false;
}

// A command started at the prompt that is made for the pick-first set is offered it; any other clears it, so
// that a selection left over is not taken by a later command, save the commands of the view alone.
void offerPickFirst(const ZcEdCommand& cmd, const std::wstring& global) {
  const bool takes = (cmd.commandFlags() & ZCRX_CMD_USEPICKSET) && zcedVarShort(L"PICKFIRST") != 0;
  state().pickFirstOffered = takes;
  if (!takes && !changesOnlyTheView(global)) zcedSSSetFirst(nullptr, nullptr);
}

int runByName(const std::wstring& typed, bool atPrompt = false) {
  ZcEdCommandStack* stack = zcedRegisteredCommands();
  const ZcEdCommand* cmd = stack ? stack->lookupCmd(typed.c_str()) : nullptr;
  if (!cmd) {
    zcutPrintf(L"\nUnknown command \"%ls\".", upper(typed).c_str());
    return RTERROR;
  }
  RunnerState& s = state();
  std::wstring global = upper(cmd->globalName());
  if (atPrompt) offerPickFirst(*cmd, global);
  s.active.push_back(global);
  s.results.push_back(RTNORM);
  // Every command is one undo step (U takes it back whole), also one that changed nothing; commands run inside
  // it join that step.
  ZcDbDatabase* db = zcdbHostApplicationServices()->workingDatabase();
  bool grouped = db && !runsOutsideUndoGroup(global);
  if (grouped) db->undoJournal().beginGroup();
  std::wstring error;
  Zcad::ErrorStatus es = stack->executeCommand(cmd->globalName(), &error);
  if (grouped) db->undoJournal().endGroup(/*keepEmpty=*/!changesOnlyTheView(global));
  int result = s.results.back();
  if (atPrompt) s.pickFirstOffered = false;
  s.active.pop_back();
  s.results.pop_back();
  if (es != Zcad::eOk) {
    if (!error.empty()) zcutPrintf(L"\n%ls", error.c_str());
    return RTERROR;
  }
  return result;
}

}  // namespace

void zcedSetEnameToText(ZcEdEnameToText fn) { state().enameToText = fn; }

bool zcedAnswerText(const resbuf* rb, std::wstring& text) {
  switch (rb->restype) {
    case RTSTR: text = rb->resval.rstring ? rb->resval.rstring : L""; return true;
    case RTPOINT: {
      text = zcedFormatReal(rb->resval.rpoint[0]) + L"," + zcedFormatReal(rb->resval.rpoint[1]);
      return true;
    }
    case RT3DPOINT: text = zcedFormatPoint(rb->resval.rpoint); return true;
    case RTREAL: text = zcedFormatReal(rb->resval.rreal); return true;
    case RTANG: text = zcedFormatReal(rb->resval.rreal * 180.0 / 3.14159265358979323846); return true;
    case RTSHORT: text = std::to_wstring(rb->resval.rint); return true;
    case RTLONG: text = std::to_wstring(rb->resval.rlong); return true;
    case RTNONE: text.clear(); return true;
    case RTENAME: return state().enameToText && state().enameToText(rb->resval.rlname, text);
    default: return false;
  }
}

int zcedCmd(const resbuf* list) {
  if (!list) return RTERROR;
  std::deque<std::wstring> answers;
  for (const resbuf* rb = list; rb; rb = rb->rbnext) {
    std::wstring text;
    if (!zcedAnswerText(rb, text)) return RTERROR;
    answers.push_back(std::move(text));
  }
  ListInput input(std::move(answers), zcedCurrentInputSource());
  ZcEdInputScope scope(&input);
  int result = RTNORM;
  // A list may hold several commands one after another.
  while (input.hasAnswers()) {
    std::wstring name = input.takeAnswer();
    if (zcedTrim(name).empty()) continue;
    result = runByName(std::wstring(zcedTrim(name)));
    if (result != RTNORM) break;
  }
  return result;
}

int zcedCommand(int type, ...) {
  va_list args;
  va_start(args, type);
  resbuf* head = nullptr;
  resbuf** tail = &head;
  bool ok = true;
  for (int t = type; t != 0 && t != RTNONE; t = va_arg(args, int)) {
    resbuf* rb = zcutNewRb(t);
    *tail = rb;
    tail = &rb->rbnext;
    switch (t) {
      case RTSTR: zcutRbSetString(rb, va_arg(args, const wchar_t*)); break;
      case RTPOINT:
      case RT3DPOINT: {
        const double* p = va_arg(args, const double*);
        for (int i = 0; i < 3; ++i) rb->resval.rpoint[i] = (t == RTPOINT && i == 2) ? 0.0 : p[i];
        break;
      }
      case RTREAL:
      case RTANG: rb->resval.rreal = va_arg(args, double); break;
      case RTSHORT: rb->resval.rint = static_cast<short>(va_arg(args, int)); break;
      case RTLONG: rb->resval.rlong = va_arg(args, int32_t); break;
      case RTENAME: {
        const int64_t* n = va_arg(args, const int64_t*);
        rb->resval.rlname[0] = n[0];
        rb->resval.rlname[1] = n[1];
        break;
      }
      default: ok = false; break;
    }
    if (!ok) break;
  }
  va_end(args);
  int result = ok ? zcedCmd(head) : RTERROR;
  zcutRelRb(head);
  return result;
}

int zcedRunCommand(const std::wstring& name) { return runByName(name); }

bool zcedTakeOfferedPickFirst(std::vector<ZcDbObjectId>& ids) {
  RunnerState& s = state();
  if (!s.pickFirstOffered || s.active.size() != 1) return false;
  s.pickFirstOffered = false;
  ids = zcedPickFirstIds();
  zcedSSSetFirst(nullptr, nullptr);
  return !ids.empty();
}

void zcedSetCommandResult(int result) {
  if (!state().results.empty()) state().results.back() = result;
}

const std::vector<std::wstring>& zcedActiveCommands() { return state().active; }

void zcedRequestQuit() { state().quit = true; }
bool zcedQuitRequested() { return state().quit; }
void zcedClearQuit() { state().quit = false; }

namespace {

// The pick-first set is the selection shown while the prompt waits.
bool readCommandLine(std::wstring& line) {
  ZcEdInputRequestScope asking(ZcEdInputKind::kCommand,
                               [](std::vector<ZcDbObjectId>& ids) { ids = zcedPickFirstIds(); });
  return zcedReadLine(L"\nCommand: ", line);
}

}  // namespace

void zcedCommandLoop() {
  RunnerState& s = state();
  while (!s.quit) {
    std::wstring line;
    if (!readCommandLine(line)) break;
    std::wstring name(zcedTrim(line));
    if (zcedIsCancel(name)) {
      zcedSSSetFirst(nullptr, nullptr);  // Escape drops the pick-first set
      zcedWrite(L"*Cancel*");
      continue;
    }
    if (zcedPickFirstAnswer(name)) continue;
    if (name.empty()) {
      if (s.lastCommand.empty()) continue;
      name = s.lastCommand;
    }
    if (name == L"?") {
      zcedListCommands();
      continue;
    }
    // A command line may carry answers after the name ("ZOOM E"): they are the next answers.
    size_t blank = name.find(L' ');
    if (blank != std::wstring::npos) {
      std::vector<std::wstring> words;
      std::wstring_view rest = std::wstring_view(name).substr(blank + 1);
      for (size_t start = 0; start < rest.size();) {
        size_t end = rest.find(L' ', start);
        if (end == std::wstring_view::npos) end = rest.size();
        if (end > start) words.emplace_back(rest.substr(start, end - start));
        start = end + 1;
      }
      for (auto w = words.rbegin(); w != words.rend(); ++w) zcedUnreadLine(*w);
      name.resize(blank);
    }
    s.lastCommand = name;
    runByName(name, /*atPrompt=*/true);
  }
}
