// ZcEdTracking.cpp: tracking events parsed from input lines; a typed text becomes a queue of key events.
#include "host/ed/ZcEdTracking.h"

#include <algorithm>
#include <cwctype>
#include <deque>
#include <string>

#include "host/ed/ZcEdConsole.h"
#include "host/ed/ZcEdInputParse.h"
#include "host/ed/ZcEdInputRequest.h"
#include "host/ed/ZcEdVars.h"

namespace {

// The queue outlives a call of zcedGrRead, since one typed line can hold more keys than the single
// event a call answers.
std::deque<short>& queuedKeys() {
  static std::deque<short> keys;
  return keys;
}

ZcEdSnapshotWriter& snapshotWriter() {
  static ZcEdSnapshotWriter writer = nullptr;
  return writer;
}

// "render FILE": the picture of a paused drag, then the next line.
void snapshot(std::wstring_view line) {
  const std::wstring path(zcedTrim(line.substr(std::min<size_t>(line.size(), 6))));
  if (!snapshotWriter()) return zcedWrite(L"\nNo renderer is installed.");
  if (path.empty()) return zcedWrite(L"\nThe picture needs a file name.");
  snapshotWriter()(path.c_str());
}

std::wstring lower(std::wstring_view s) {
  std::wstring l(s);
  for (auto& c : l) c = static_cast<wchar_t>(std::towlower(c));
  return l;
}

void answerKey(int* type, resbuf* result, short key) {
  *type = kZcGrKey;
  result->restype = RTSHORT;
  result->resval.rint = key;
}

void answerPoint(int* type, resbuf* result, int kind, const ads_point p) {
  *type = kind;
  result->restype = RT3DPOINT;
  for (int i = 0; i < 3; ++i) result->resval.rpoint[i] = p[i];
}

// LASTPOINT is handed to the parser as the base point and is only read here; `skip` is the length
// of the leading word, 4 for "move" and "pick", 0 for a bare point.
bool parsePointAfter(std::wstring_view line, size_t skip, ads_point p) {
  ZcEdVarPoint last = zcedVarPoint(L"LASTPOINT");
  return zcedParsePoint(line.substr(skip), last.data(), p);
}

}  // namespace

void zcedGrReadReset() { queuedKeys().clear(); }

void zcedSetTrackingSnapshotWriter(ZcEdSnapshotWriter writer) { snapshotWriter() = writer; }

int zcedGrRead(int track, int* type, resbuf* result) {
  ZcEdInputRequestScope asking(ZcEdInputKind::kTracking);
  int ignored = 0;
  resbuf scratch{};
  // Either output may be null: the event is then consumed all the same and its answer goes to a
  // local.
  if (!type) type = &ignored;
  if (!result) result = &scratch;
  for (;;) {
    // Queued keys go out before another line is read, so the events keep the order in which they
    // were typed.
    if (!queuedKeys().empty()) {
      answerKey(type, result, queuedKeys().front());
      queuedKeys().pop_front();
      return RTNORM;
    }
    std::wstring raw;
    if (!zcedReadLine(L"", raw) || zcedIsCancel(raw)) return RTCAN;
    std::wstring_view line = zcedTrim(raw);
    // Without a blank, find gives npos and the whole line is the word. Only this copy is lowered;
    // typed text keeps its case.
    std::wstring word = lower(line.substr(0, line.find(L' ')));
    ads_point p;
    if (word == L"enter" || line.empty()) return answerKey(type, result, 13), RTNORM;
    if (word == L"space") return answerKey(type, result, 32), RTNORM;
    if (word == L"esc") return answerKey(type, result, 27), RTNORM;
    if (word == L"backspace") return answerKey(type, result, 8), RTNORM;
    if (word == L"render") {
      snapshot(line);
      continue;
    }
    // A "move" or "pick" whose point does not parse is not an error: it falls through to the tests
    // below and may end as typed characters.
    if (word == L"move" && parsePointAfter(line, 4, p)) {
      if (!track) continue;  // motion is not reported without tracking
      return answerPoint(type, result, kZcGrMotion, p), RTNORM;
    }
    if (word == L"pick" && parsePointAfter(line, 4, p)) return answerPoint(type, result, kZcGrPick, p), RTNORM;
    if (parsePointAfter(line, 0, p)) return answerPoint(type, result, kZcGrPick, p), RTNORM;
    // "type TEXT", or any other line: the characters as typed.
    std::wstring_view text = word == L"type" ? (line.size() > 5 ? line.substr(5) : std::wstring_view()) : line;
    // Nothing is returned here; the loop comes round and answers the first key. "type Ab" queues
    // 65 and 98: this call answers 65, the next one 98. A bare "type" queues nothing, so another
    // line is read.
    for (wchar_t c : text) queuedKeys().push_back(static_cast<short>(c));
  }
}
