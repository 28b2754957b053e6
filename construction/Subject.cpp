// Subject.cpp: attaching, detaching and notifying observers.
#include "construction/Subject.h"

#include <algorithm>

#include "construction/Observer.h"

void Subject::Attach(Observer* observer) {
  if (observer) observers.push_back(observer);
}

void Subject::Detach(Observer* observer) { std::erase(observers, observer); }

// A copy of the list, so that an observer may detach itself while it is told.
void Subject::NotifyUpdate() {
  for (Observer* o : std::vector<Observer*>(observers)) o->Update();
}

void Subject::NotifyCancel() {
  for (Observer* o : std::vector<Observer*>(observers)) o->Cancelled();
}

void Subject::NotifyFinish() {
  for (Observer* o : std::vector<Observer*>(observers)) o->Finished();
}
