// Drawable.h: objects that produce entities in the drawing and keep the ids they made — the base, the
// clone list and cloning within the source's own drawing.
#pragma once

#include "host/db/ZcDbObjectId.h"

class Drawable {
 public:
  // Makes the entities; answers a status.
  virtual int Draw() = 0;
  // Appends the ids made so far to `out`.
  virtual void CopyIds(ZcDbObjectIdArray& out) const { out.append(ids); }
  virtual ~Drawable() = default;

  ZcDbObjectIdArray ids;  // what Draw produced, in order
};

class Clone : public Drawable {
 public:
  ZcDbObjectIdArray sources;
};

// Copies each source into model space with the drawing's defaults and the source's colour; a source that
// cannot be copied is reported ("CloneByDatabase::Draw", 356) and skipped. Always answers 0.
class CloneByDatabase : public Clone {
 public:
  int Draw() override;
};
