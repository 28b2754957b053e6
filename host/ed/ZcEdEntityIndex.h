// ZcEdEntityIndex.h: the spatial index of the current drawing's model space, and the geometric questions
// selection asks of an entity: its box, whether it crosses or lies in a window, its distance to a point.
#pragma once

#include <cstdint>
#include <vector>

#include "host/db/ZcDbObjectId.h"
#include "host/ed/ZcEdSpatialIndex.h"

class ZcDbDatabase;
class ZcDbEntity;

// The index follows the drawing: it is brought up to date before each use when the drawing may have
// changed (another drawing, objects added, an undo step, or a change the editor was told of).
class ZcEdEntityIndex {
 public:
  static ZcEdEntityIndex& of(ZcDbDatabase* db);
  // Model-space entities (not erased) whose boxes meet the window.
  std::vector<ZcDbObjectId> candidates(const ZcEdBox& window);
  // Every model-space entity, not erased, in drawing order.
  std::vector<ZcDbObjectId> all() const;
  // The newest model-space entity not erased; null when there is none.
  ZcDbObjectId last() const;

 private:
  void sync();
  ZcDbDatabase* db_ = nullptr;
  ZcEdSpatialIndex index_;
  struct Stamp {
    uint64_t handseed = 0;
    int undo = -1, redo = -1;
    unsigned long generation = 0;
    bool operator==(const Stamp&) const = default;
  } stamp_;
};

// Something in the drawing changed that the index cannot see (an entity was moved or reshaped): the
// editor calls this after every command and every command list.
void zcedNoteDrawingChanged();

bool zcedEntityBox(const ZcDbEntity* ent, ZcEdBox& box);
// The entity passes through the window (a part of it lies inside).
bool zcedEntityCrosses(const ZcDbEntity* ent, const ZcEdBox& window);
// The whole entity lies inside the window.
bool zcedEntityInside(const ZcDbEntity* ent, const ZcEdBox& window);
// Distance in the XY plane from the point to the entity (curves: to the curve; others: to their box).
double zcedEntityDistance(const ZcDbEntity* ent, double x, double y);
