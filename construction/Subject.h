// Subject.h: the observed side of the tracking framework — an ordered list of observers (not owned) told
// of updates, of a cancel and of the finish, in the order they were attached.
#pragma once

#include <vector>

class Observer;

class Subject {
 public:
  virtual ~Subject() = default;
  // Appends the observer at the end of the list (the same observer may be attached twice).
  virtual void Attach(Observer* observer);
  // Removes every entry that is this observer.
  virtual void Detach(Observer* observer);
  virtual void NotifyUpdate();
  virtual void NotifyCancel();
  virtual void NotifyFinish();

  std::vector<Observer*> observers;
};
