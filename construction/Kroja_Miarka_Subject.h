// Kroja_Miarka_Subject.h: the tracking subject — runs the interactive loop over the host's tracking input
// (pointer motion, picks, keys) and answers where the tracked point is and what it measures.
#pragma once

#include "construction/Subject.h"
#include "host/ge/ZcGePoint3d.h"
#include "host/ge/ZcGeVector3d.h"
#include "host/win/CString.h"
#include "toolkit/HostStateGuards.h"

// Statuses of the tracking loop.
namespace TrackingStatus {
constexpr int kReadFailed = 1;
constexpr int kUnknownEvent = 22;     // an event type the loop does not read
constexpr int kEnded = 129;           // Enter or space; also a handler's "pick ends the tracking"
constexpr int kCancelled = 180;       // Escape, or the host's cancel
constexpr int kTypeOutOfRange = 431;  // an event type outside 1..25
}  // namespace TrackingStatus

class Kroja_Miarka_Subject : public Subject {
 public:
  // Event types of the host's tracking input.
  enum EventType { kKey = 2, kPoint = 3, kMotion = 5 };

  // PICKSTYLE is 0 while the subject lives.
  Kroja_Miarka_Subject() : pickStyle(0) {}

  // The whole interaction: start, announce, then events until Enter, space, Escape or a handler's end.
  // 0 when it ended successfully, 180 when cancelled (the subject's Cancelled has run), or the status of
  // start or of a failed read.
  int Track();
  // Track, then the observers are told: finished after success, cancelled after anything else (Escape, a
  // failed read), so that no preview outlives a tracking that did not finish.
  int Run();

  // Tells every Kroja_Observer that this is its subject.
  virtual void Announce();
  // Asks for the first input: 0, or 180 when the user cancelled.
  virtual int Start() { return 0; }
  // Event handlers: a non-zero answer ends the tracking successfully (once one more event has been read).
  virtual int PointerMoved() { return 0; }
  virtual int PointPicked() { return 0; }
  virtual int Cancelled() { return 0; }
  virtual int TextTyped() { return 0; }
  // The geometry of the tracked point.
  virtual ZcGePoint3d PointAtDistance(double distance) = 0;
  virtual ZcGeVector3d DirectionAtDistance(double distance) = 0;
  virtual ZcGePoint3d CurrentPoint() = 0;
  virtual ZcGeVector3d CurrentDirection() = 0;
  virtual double MeasuredLength() = 0;

  PickStyle pickStyle;
  // Tracking state.
  int track = 1;  // 1: the host reports pointer motion; cleared by the first key
  int lastEventType = 0;
  CString keyboard;  // the characters typed so far
  ZcGePoint3d lastCursor;

 private:
  // Reads one event: 0, 129 (Enter, space), 180 (Escape, cancel), 1, 22 or 431.
  int ReadEvent();
  int KeyPressed(int key);
  int Dispatch();
};
