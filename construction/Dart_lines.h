// Dart_lines.h: the dart's two legs drawn live while the apex is slid — two temporary polylines that go
// with the observer.
#pragma once

#include "construction/Observer.h"
#include "host/db/ZcDbObjectId.h"

class Dart_lines : public Kroja_Observer {
 public:
  // Both polylines at the origin, transient.
  Dart_lines();
  // Erases both polylines.
  ~Dart_lines() override;
  // First base point to apex, second base point to apex (the subject must be a Kroja_Clip).
  void Update() override;

  ZcDbObjectId legs[2];
};
