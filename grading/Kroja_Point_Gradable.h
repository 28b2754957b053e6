// Kroja_Point_Gradable.h: one grade-point copy (a reference of the grade-point block) that can be moved
// to a point or relative to another copy; Kroja_SizePoint is the copy of one size.
#pragma once

#include "host/db/ZcDbObjectId.h"

class Kroja_Point_Gradable {
 public:
  Kroja_Point_Gradable() = default;
  explicit Kroja_Point_Gradable(const ZcDbObjectId& id) : id(id) {}
  virtual ~Kroja_Point_Gradable() = default;
  // Moves this copy to the reference copy's position plus (dx, dy); an axis not applied keeps this copy's
  // coordinate; z is the reference's. Nothing happens when either copy cannot be opened (600). Answers the
  // status of MoveTo.
  virtual int MoveRelative(bool applyX, bool applyY, double dx, double dy, const ZcDbObjectId& reference);
  // 0, the host's status, or 600 when the copy cannot be opened.
  virtual int MoveTo(double x, double y, double z);

  ZcDbObjectId id;
};

// The copy of one size: moving it stretches the geometry of its size with it (line and curve ends at the
// copy, markers near it). A move shorter than 0.0001 changes nothing; a move that cannot stretch every
// entity of the size changes none of them and leaves the copy where it was (its status is answered).
class Kroja_SizePoint : public Kroja_Point_Gradable {
 public:
  using Kroja_Point_Gradable::Kroja_Point_Gradable;
  int MoveTo(double x, double y, double z) override;
};

// A grade-point move shorter than this is no move.
constexpr double kGradePointNoMove = 0.0001;
