// StretchSnapshot.h: the geometry of the entities a stretch changed, kept before each change, so that a
// stretch that fails part-way gives every entity of the size back exactly as it was.
#pragma once

#include <optional>
#include <vector>

#include "host/db/ZcDbObjectId.h"
#include "host/ge/ZcGeCurveData.h"

class StretchSnapshot {
 public:
  // Keeps the entity's geometry (a curve's record, a reference's position) unless it is kept already;
  // the host's status of reading it.
  int Keep(const ZcDbObjectId& id);
  // Writes every kept geometry back, the last kept first, and forgets them: the first failing status.
  int Restore();
  void Forget() { kept_.clear(); }
  bool IsEmpty() const { return kept_.empty(); }

 private:
  struct Kept {
    ZcDbObjectId id;
    std::optional<ZcGeCurveData> curve;
    std::optional<ZcGePoint3d> position;
  };
  std::vector<Kept> kept_;
};
