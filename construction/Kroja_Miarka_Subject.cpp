// Kroja_Miarka_Subject.cpp: the tracking loop and the reading of one tracking event.
#include "construction/Kroja_Miarka_Subject.h"

#include "construction/Observer.h"
#include "host/ed/ZcEdTracking.h"

namespace {
constexpr int kBackspace = 8, kEnter = 13, kEscape = 27, kSpace = 32;
// This highest accepted type also carries a point: ReadEvent stores it as the cursor, but Dispatch
// calls no handler for it.
constexpr int kLastEventType = 25;
}  // namespace

void Kroja_Miarka_Subject::Announce() {
  for (Observer* o : observers)
    if (auto* watcher = dynamic_cast<Kroja_Observer*>(o)) watcher->SetSubject(this);
}

int Kroja_Miarka_Subject::Track() {
  // Start runs first, so observers are handed a subject that already has its first input.
  if (const int rc = Start(); rc != 0) return rc;
  Announce();
  int answer = 0;
  int rc = ReadEvent();
  while (rc == 0) {
    // A handler's answer is tested only after the next read. After a pick answers 129, a following
    // motion is read but not dispatched and Track returns 0, while an Escape read there still
    // cancels.
    if (answer != 0) break;  // the previous handler ended the tracking
    answer = Dispatch();
    rc = ReadEvent();
  }
  if (rc == TrackingStatus::kCancelled) {
    Cancelled();
    return rc;
  }
  // Enter and space count as success; read failures keep their own status.
  return rc == TrackingStatus::kEnded ? 0 : rc;
}

int Kroja_Miarka_Subject::Run() {
  const int rc = Track();
  if (rc == 0) NotifyFinish();
  else NotifyCancel();
  return rc;
}

int Kroja_Miarka_Subject::Dispatch() {
  switch (lastEventType) {
    case kKey: return TextTyped();
    case kPoint: return PointPicked();
    case kMotion: return PointerMoved();
    default: return 0;
  }
}

int Kroja_Miarka_Subject::ReadEvent() {
  resbuf event{};
  int type = 0;
  const int rc = zcedGrRead(track, &type, &event);
  if (rc == RTCAN) return TrackingStatus::kCancelled;
  if (rc != RTNORM) return TrackingStatus::kReadFailed;
  if (type < 1 || type > kLastEventType) return TrackingStatus::kTypeOutOfRange;
  lastEventType = type;
  switch (type) {
    case kKey: return KeyPressed(event.resval.rint);
    case kPoint:
    case kMotion:
    case kLastEventType:
      lastCursor = ZcGePoint3d(event.resval.rpoint[0], event.resval.rpoint[1], event.resval.rpoint[2]);
      return 0;
    // These types are accepted without effect. Others within the range, such as 4, end the
    // tracking with 22.
    case 6:
    case 11: return 0;
    default: return TrackingStatus::kUnknownEvent;
  }
}

// Typing stops pointer-motion reports, so a typed length is not overwritten by the next move.
int Kroja_Miarka_Subject::KeyPressed(int key) {
  track = 0;
  switch (key) {
    case kBackspace:
      // Returning 0 lets Dispatch call TextTyped with the shortened text, even when nothing was
      // left to remove.
      if (!keyboard.IsEmpty()) keyboard = keyboard.Left(keyboard.GetLength() - 1);
      return 0;
    case kEnter:
    case kSpace: return TrackingStatus::kEnded;
    case kEscape: return TrackingStatus::kCancelled;
    default: keyboard += static_cast<wchar_t>(key); return 0;
  }
}
