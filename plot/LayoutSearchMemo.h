// LayoutSearchMemo.h: the walks of earlier box searches in the current drawing, and the drawing's changes
// since, so that the next search for the same box skips the tests whose answers cannot have changed.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/db/ZcDbDatabaseReactor.h"
#include "host/db/ZcDbExtents.h"
#include "host/db/ZcDbObjectId.h"
#include "host/ge/ZcGePoint3d.h"
#include "host/ge/ZcGeVector3d.h"

// One step of the box search: where the cursor stood, and the corner of the box whose test moved it on.
struct LayoutSearchStep {
  ZcGePoint3d cursor;
  ZcGePoint3d tested;
};

// What a search is for: the walk depends on nothing else but the references in the drawing.
struct LayoutSearchKey {
  ZcGePoint3d start;
  ZcGeVector3d size;
  double width = 0;
  bool operator==(const LayoutSearchKey& o) const {
    return start == o.start && size == o.size && width == o.width;
  }
};

// The search walks from its start by tests of boxes, each next cursor following from the cursor and the answer
// alone. An earlier walk for the same key therefore holds step by step until the first test that a change of
// the references could answer differently: a reference made since whose box meets the tested box. Any change of
// a reference that existed then, or of what references show (a block), and the earlier walk is forgotten.
// The extents of references are kept the same way, until the reference or any block changes, and so is the
// first polyline carrying a tag, until an entity of model space that is no reference changes in a way that
// could make another the first.
class LayoutSearchMemo : public ZcDbDatabaseReactor {
 public:
  static LayoutSearchMemo& Instance();
  ~LayoutSearchMemo() override;

  // The steps of an earlier walk for the key that still hold, and the cursor the search goes on from (false:
  // nothing known, start afresh). `measuring` is the search's own temporary reference, never an obstacle.
  // The walk is handed over: the search remembers it again, longer, once it found room.
  bool Resume(const LayoutSearchKey& key, const ZcDbObjectId& measuring, std::vector<LayoutSearchStep>& held,
              ZcGePoint3d& cursor);
  // The walk of a search that found room, from its start to the free box (the last step).
  void Remember(const LayoutSearchKey& key, const ZcDbObjectId& measuring, std::vector<LayoutSearchStep> steps);
  void Forget();
  // The entity's extents, measured again only after a change of it or of a block.
  const ZcDbExtents& ExtentsOf(const ZcDbObjectId& id);
  // The first polyline of the drawing carrying the tag, as `find` answers it. `find` is asked again only when
  // the answer no longer carries the tag or is gone, or another entity carries it now.
  ZcDbObjectId FirstTagged(const wchar_t* tag, ZcDbObjectId (*find)(const wchar_t* tag));

  void objectModified(const ZcDbDatabase* db, const ZcDbObject* obj) override;
  void contentsReplaced(const ZcDbDatabase*) override { Forget(); }
  void databaseToBeDestroyed(const ZcDbDatabase*) override { Attach(nullptr); }

 private:
  struct Walk {
    LayoutSearchKey key;
    std::vector<LayoutSearchStep> steps;
    ZcDbObjectId measuring;  // that search's temporary reference
    uint64_t seed = 0;     // the drawing's next handle when the walk was made: older objects have smaller ones
    size_t changesSeen = 0;  // the changes logged before it
  };
  // A reference of model space changed, or a block whose entities references show.
  struct Change {
    ZcDbObjectId id;
    bool block;
  };
  struct FoundTagged {
    ZcDbObjectId answer;   // null: none carried the tag
    size_t shapesSeen = 0;  // the changed shapes logged before it was found
  };
  LayoutSearchMemo() = default;
  void Attach(ZcDbDatabase* db);
  // Whether the walk still holds at all; the references made since it are added to `made`.
  bool StillHolds(const Walk& walk, const ZcDbObjectId& measuring, std::vector<ZcDbObjectId>& made) const;
  void Log(const ZcDbObjectId& id, bool block);
  // A change of a block, or of an entity of model space (a reference or not).
  void Changed(const ZcDbObjectId& id, bool block, bool reference);
  bool StillFirst(const FoundTagged& found, const wchar_t* tag) const;

  ZcDbDatabase* db_ = nullptr;
  std::vector<Walk> walks_;  // the most recent last
  std::vector<Change> changes_;
  std::unordered_map<ZcDbObjectId, ZcDbExtents> extents_;
  std::unordered_map<std::wstring, FoundTagged> tagged_;
  std::vector<ZcDbObjectId> shapes_;  // entities of model space that are no references, as they changed
};
