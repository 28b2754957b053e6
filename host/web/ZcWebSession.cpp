// ZcWebSession.cpp: the queue of the pages' events, their answer lines, and the messages the pages get
// (drawing, changes, command-line text, the request in force with its prompt, the view, the open dialog).
#include "host/web/ZcWebSession.h"

#include <chrono>
#include <cstdio>

#include "host/db/ZcDbDatabase.h"
#include "host/ed/ZcEdCommandNames.h"
#include "host/ed/ZcEdDocManager.h"
#include "host/ed/ZcEdOsnap.h"
#include "host/ed/ZcEdVars.h"
#include "host/ed/ZcGsView.h"
#include "host/gui/CDialog.h"
#include "host/web/ZcWebDialog.h"
#include "host/web/ZcWebJson.h"
#include "host/web/ZcWebMenu.h"
#include "host/web/ZcWebServer.h"
#include "host/win/CString.h"

namespace {

constexpr size_t kTranscriptKept = 64 * 1024;  // bytes of command-line text a newly opened page gets

const char* kindName(ZcEdInputKind kind) {
  switch (kind) {
    case ZcEdInputKind::kCommand:
      return "command";
    case ZcEdInputKind::kPoint:
      return "point";
    case ZcEdInputKind::kEntity:
      return "entity";
    case ZcEdInputKind::kSelection:
      return "selection";
    case ZcEdInputKind::kTracking:
      return "tracking";
    case ZcEdInputKind::kDialog:
      return "dialog";
    default:
      return "text";
  }
}

// The running object snap (OSMODE) applied to a clicked point; no snap near leaves it as clicked.
void runningSnap(double& x, double& y) {
  const short mode = zcedVarShort(L"OSMODE");
  if (mode <= 0 || (mode & 0x4000)) return;  // 0x4000: snapping switched off
  std::wstring modes;
  auto add = [&](int bit, const wchar_t* name) {
    if (mode & bit) modes += (modes.empty() ? L"" : L",") + std::wstring(name);
  };
  add(1, L"_end");
  add(2, L"_mid");
  add(4, L"_cen");
  add(512, L"_nea");
  if (modes.empty()) return;
  ads_point p{x, y, 0}, snapped;
  if (zcedOsnap(p, modes.c_str(), snapped) == RTNORM) x = snapped[0], y = snapped[1];
}

}  // namespace

ZcWebSession::ZcWebSession(ZcWebServer& server, ZcEdOutputSink* echo) : server_(server), echo_(echo) {}

ZcWebSession::~ZcWebSession() = default;

void ZcWebSession::log(const std::string& line) {
  std::fprintf(stderr, "krojacad --serve: %s\n", line.c_str());
}

void ZcWebSession::take(int client, const std::string& text) {
  Queued queued{client, {}};
  std::string error;
  if (!zcwebParseMessage(text, queued.event, error)) {
    log("refused a message from page " + std::to_string(client) + ": " + error);
    return;
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Pointer moves (and hovers) that the editor has not read yet are replaced by the newest one.
    const auto kind = queued.event.kind;
    const bool move = kind == ZcWebEvent::Kind::kMove || kind == ZcWebEvent::Kind::kHover;
    if (move && !queue_.empty() && queue_.back().event.kind == kind)
      queue_.back() = queued;
    else
      queue_.push_back(std::move(queued));
  }
  arrived_.notify_one();
}

void ZcWebSession::greet(int client) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.push_back(Queued{client, {}});  // a hello
  }
  arrived_.notify_one();
}

void ZcWebSession::stop() {
  stopped_ = true;
  arrived_.notify_all();
}

bool ZcWebSession::nextEvent(Queued& queued) {
  std::unique_lock<std::mutex> lock(mutex_);
  // The wait wakes now and then: a stop asked for by a signal handler cannot notify.
  while (queue_.empty() && !stopped_) arrived_.wait_for(lock, std::chrono::milliseconds(200));
  if (stopped_) return false;
  queued = std::move(queue_.front());
  queue_.pop_front();
  return true;
}

bool ZcWebSession::readLine(std::wstring_view prompt, std::wstring& line) {
  if (!lines_.empty()) {
    line = std::move(lines_.front());
    lines_.pop_front();
    return true;
  }
  prompt_ = zcwinToUtf8(prompt);
  publish();
  const ZcEdInputKind kind = zcedInputRequest().kind;
  Queued queued;
  while (nextEvent(queued)) {
    const ZcWebEvent& e = queued.event;
    if (e.kind == ZcWebEvent::Kind::kHello) {
      sendWhole(queued.client);
      continue;
    }
    if (e.kind == ZcWebEvent::Kind::kView) {
      applyView(e);
      continue;
    }
    if (e.kind == ZcWebEvent::Kind::kHover) {
      answerHover(queued.client, e, kind);
      continue;
    }
    if (e.kind == ZcWebEvent::Kind::kComplete) {
      answerCompletion(queued.client, e.text);
      continue;
    }
    std::vector<std::wstring> answers;
    if (e.kind == ZcWebEvent::Kind::kMenu && !zcwebMenuMacro(e.text, answers))
      log("refused a menu item from page " + std::to_string(queued.client) + ": no item " +
          zcwinToUtf8(e.text));
    // A macro's leading cancels have nothing to end at the Command: prompt, and there they would drop the
    // pick-first selection that the item's command is to take.
    if (e.kind == ZcWebEvent::Kind::kMenu && kind == ZcEdInputKind::kCommand)
      while (answers.size() > 1 && answers.front() == L"^C") answers.erase(answers.begin());
    if (e.kind != ZcWebEvent::Kind::kMenu) answers = zcwebAnswerLines(e, kind, runningSnap);
    if (answers.empty()) continue;
    line = std::move(answers.front());
    lines_.insert(lines_.end(), std::make_move_iterator(answers.begin() + 1),
                  std::make_move_iterator(answers.end()));
    if (e.kind == ZcWebEvent::Kind::kMove) unechoed_ = line;
    return true;
  }
  return false;
}

void ZcWebSession::write(std::wstring_view text) {
  if (!unechoed_.empty() && text == L"\n") return;  // the line break the echo would start with
  if (!unechoed_.empty() && text == unechoed_) {
    unechoed_.clear();
    return;
  }
  unechoed_.clear();
  if (echo_) echo_->write(text);
  output_ += zcwinToUtf8(text);
}

void ZcWebSession::flushOutput() {
  if (output_.empty()) return;
  std::string message = "{\"type\":\"output\",\"text\":";
  zcwebAppendString(message, std::string_view(output_));
  message += "}";
  server_.broadcast(message);
  transcript_ += output_;
  if (transcript_.size() > kTranscriptKept) {
    size_t cut = transcript_.size() - kTranscriptKept;
    while (cut < transcript_.size() && (static_cast<unsigned char>(transcript_[cut]) & 0xC0) == 0x80) ++cut;
    transcript_.erase(0, cut);
  }
  output_.clear();
}

// Where a click at the pointer would land at a point prompt: {"type":"snap","x":..,"y":..}, or
// {"type":"snap"} when it would land where it is.
void ZcWebSession::answerHover(int client, const ZcWebEvent& e, ZcEdInputKind kind) {
  double x = e.x1, y = e.y1;
  if (kind == ZcEdInputKind::kPoint) runningSnap(x, y);
  std::string message = "{\"type\":\"snap\"";
  if (x != e.x1 || y != e.y1) {
    message += ",\"x\":";
    zcwebAppendNumber(message, x);
    message += ",\"y\":";
    zcwebAppendNumber(message, y);
  }
  server_.send(client, message + "}");
}

// The command names that begin with the text typed, as the terminal's Tab offers them:
// {"type":"completions","text":T,"names":[...]}.
void ZcWebSession::answerCompletion(int client, const std::wstring& typed) {
  std::string message = "{\"type\":\"completions\",\"text\":";
  zcwebAppendString(message, std::wstring_view(typed));
  message += ",\"names\":[";
  bool first = true;
  for (const std::wstring& name : zcedCommandsStartingWith(typed)) {
    if (!first) message += ",";
    first = false;
    zcwebAppendString(message, std::wstring_view(name));
  }
  server_.send(client, message + "]}");
}

std::string ZcWebSession::viewText() const {
  ZcGsView& view = zcedCurrentView();
  ads_point centre;
  view.center(centre);
  std::string out = "{\"x\":";
  zcwebAppendNumber(out, centre[0]);
  out += ",\"y\":";
  zcwebAppendNumber(out, centre[1]);
  out += ",\"height\":";
  zcwebAppendNumber(out, view.height());
  out += "}";
  return out;
}

void ZcWebSession::applyView(const ZcWebEvent& e) {
  ads_point centre{e.x1, e.y1, 0};
  if (zcedCurrentView().setView(centre, e.x2)) lastView_ = viewText();
}

std::string ZcWebSession::stateMessage() {
  const ZcEdInputRequest& request = zcedInputRequest();
  std::string out = "{\"type\":\"state\",\"kind\":\"";
  out += kindName(request.kind);
  out += "\",\"prompt\":";
  zcwebAppendString(out, std::string_view(prompt_));
  if (request.hasBase) {
    out += ",\"base\":[";
    zcwebAppendNumber(out, request.base[0]);
    out += ",";
    zcwebAppendNumber(out, request.base[1]);
    out += "]";
    if (request.corner) out += ",\"corner\":true";
  }
  out += ",\"selected\":[";
  if (request.selected) {
    std::vector<ZcDbObjectId> ids;
    request.selected(ids);
    for (size_t i = 0; i < ids.size(); ++i) {
      char handle[24];
      std::snprintf(handle, sizeof handle, "%s\"%llX\"", i ? "," : "",
                    static_cast<unsigned long long>(ids[i].handle().value()));
      out += handle;
    }
  }
  out += "]";
  if (!request.boxAnswers.empty()) {
    out += ",\"box\":{\"caption\":";
    zcwebAppendString(out, std::wstring_view(request.boxCaption));
    out += ",\"text\":";
    zcwebAppendString(out, std::wstring_view(request.boxText));
    out += ",\"answers\":[";
    for (size_t i = 0; i < request.boxAnswers.size(); ++i) {
      if (i) out += ",";
      zcwebAppendString(out, std::wstring_view(request.boxAnswers[i]));
    }
    out += "]}";
  }
  out += ",\"view\":" + viewText();
  out += ",\"dialog\":";
  // The dialog stays on the page under a message box of its own; it steps aside while it is hidden for a
  // pick in the drawing.
  CDialog* dialog = CDialog::InnermostModal();
  if (dialog && dialog->IsWindowVisible()) {
    std::string json = zcwebDialogJson(*dialog);
    json.insert(json.size() - 1,
                request.kind == ZcEdInputKind::kDialog ? ",\"active\":true" : ",\"active\":false");
    out += json;
  } else {
    out += "null";
  }
  out += ",\"modeless\":[";
  bool first = true;
  for (CDialog* shown : CDialog::VisibleModeless()) {
    if (!first) out += ",";
    first = false;
    out += zcwebDialogJson(*shown);
  }
  out += "]}";
  return out;
}

void ZcWebSession::publish() {
  scene_.follow(zcedCurDwg());
  flushOutput();
  // With no page open the changes wait (a whole drawing is not written for nobody).
  if (server_.clientCount() > 0)
    scene_.takeChangesMessages([this](const std::string& message) { server_.broadcast(message); });
  std::wstring menus = zcwebMenuSignature();
  if (menus != menuSignature_) {
    menuSignature_ = std::move(menus);
    server_.broadcast(zcwebMenusMessage());
  }
  std::string state = stateMessage();
  if (state != lastState_) {
    server_.broadcast(state);
    lastState_ = std::move(state);
  }
}

void ZcWebSession::sendWhole(int client) {
  // The other pages are brought up to date first, so that the change set starts afresh; when what changed
  // was everything (the first page of a drawing), that broadcast is this page's drawing too.
  scene_.follow(zcedCurDwg());
  const bool whole = scene_.wholeDrawingPending();
  publish();
  if (!whole) scene_.drawingMessages([&](const std::string& message) { server_.send(client, message); });
  server_.send(client, zcwebMenusMessage());
  std::string text = "{\"type\":\"output\",\"reset\":true,\"text\":";
  zcwebAppendString(text, std::string_view(transcript_));
  text += "}";
  server_.send(client, text);
  server_.send(client, lastState_);
}
