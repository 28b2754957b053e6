// Observer.h: what reacts to a tracking subject — Observer (update, cancelled, finished) and
// Kroja_Observer, an observer that knows the subject it watches.
#pragma once

class Kroja_Miarka_Subject;

class Observer {
 public:
  virtual ~Observer() = default;
  // The subject's state changed (the cursor moved, a length was typed).
  virtual void Update() = 0;
  // The tracking was cancelled (Escape).
  virtual void Cancelled() {}
  // The tracking ended successfully.
  virtual void Finished() {}
};

class Kroja_Observer : public Observer {
 public:
  virtual void SetSubject(Kroja_Miarka_Subject* watched) { subject = watched; }

  Kroja_Miarka_Subject* subject = nullptr;  // not owned
};
