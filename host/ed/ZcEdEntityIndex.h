// ZcEdEntityIndex.h: the spatial index of the current drawing's model space, and the geometric questions
// selection asks of an entity: its box, whether it crosses or lies in a window, its distance to a point.
#pragma once

#include <cstdint>
#include <unordered_set>
#include <vector>

#include "host/db/ZcDbDatabaseReactor.h"
#include "host/db/ZcDbObjectId.h"
#include "host/ed/ZcEdSpatialIndex.h"

class ZcDbEntity;

// An entity that a window query found: inside when its box (as the index holds it, the entity's box now) lies
// in the window, marked when it has persistent reactors now (it may be a member of a group). Its key is the
// id's stub.
using ZcEdIndexed = ZcEdSpatialIndex::Found;
inline ZcDbObjectId zcedIndexedId(const ZcEdIndexed& found) {
  return ZcDbObjectId::fromStub(reinterpret_cast<ZcDbStub*>(found.key));
}

// The index follows the drawing change by change: it hears every object added, changed, erased or restored
// by undo through the database's reactor, and moves just that entity. It is built whole only for a drawing
// it has not seen, after the contents were replaced, or when a block that references show changed.
class ZcEdEntityIndex : public ZcDbDatabaseReactor {
 public:
  static ZcEdEntityIndex& of(ZcDbDatabase* db);
  ~ZcEdEntityIndex() override;
  // Model-space entities (not erased) whose boxes meet the window, in drawing order.
  std::vector<ZcDbObjectId> candidates(const ZcEdBox& window);
  // The same, found without looking at the entities themselves (transient graphics left out).
  std::vector<ZcEdIndexed> boxesIn(const ZcEdBox& window);
  // Every model-space entity, not erased, in drawing order.
  std::vector<ZcDbObjectId> all() const;
  // The same without transient graphics, from the stubs alone; `marked` gets the places in `ids` of those
  // with persistent reactors (they may bring a group along).
  void everything(std::vector<ZcDbObjectId>& ids, std::vector<size_t>& marked) const;
  // The newest model-space entity not erased; null when there is none.
  ZcDbObjectId last() const;
  // The next use builds the index whole.
  void invalidate() { dirty_ = true; }
  // How often it was built whole (for tests and benchmarks).
  unsigned long rebuilds() const { return rebuilds_; }

  void objectModified(const ZcDbDatabase* db, const ZcDbObject* obj) override;
  void contentsReplaced(const ZcDbDatabase*) override { dirty_ = true; }
  void databaseToBeDestroyed(const ZcDbDatabase*) override { attach(nullptr); }

 private:
  void attach(ZcDbDatabase* db);
  void sync();
  // Puts a model-space entity at its box, or takes it out (erased, or without a box).
  void place(const ZcDbEntity* ent);
  ZcDbDatabase* db_ = nullptr;
  ZcEdSpatialIndex index_;
  std::unordered_set<ZcDbObjectId> shownBlocks_;  // blocks that indexed references show
  bool dirty_ = true;
  unsigned long rebuilds_ = 0;
};

// The current drawing's index is to be built whole at its next use (another drawing took the place of the
// current one, a regeneration).
void zcedNoteDrawingChanged();

bool zcedEntityBox(const ZcDbEntity* ent, ZcEdBox& box);
// The entity passes through the window (a part of it lies inside).
bool zcedEntityCrosses(const ZcDbEntity* ent, const ZcEdBox& window);
// The whole entity lies inside the window.
bool zcedEntityInside(const ZcDbEntity* ent, const ZcEdBox& window);
// Distance in the XY plane from the point to the entity (curves: to the curve; others: to their box).
double zcedEntityDistance(const ZcDbEntity* ent, double x, double y);
