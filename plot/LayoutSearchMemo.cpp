// LayoutSearchMemo.cpp: remembering walks, logging the changes of references and blocks as the drawing
// reports them, and finding the first step of a walk that a new reference could answer differently.
#include "plot/LayoutSearchMemo.h"

#include <algorithm>

#include "host/db/ZcDbBlockReference.h"
#include "host/db/ZcDbBlockTableRecord.h"
#include "host/db/ZcDbDatabase.h"
#include "host/db/ZcDbDictionary.h"
#include "host/db/ZcDbGroup.h"
#include "host/db/ZcDbLayerTableRecord.h"
#include "host/db/ZcDbSymbolTables.h"
#include "host/db/ZcDbXrecord.h"
#include "plot/Tagged.h"
#include "toolkit/Extents.h"

namespace {

constexpr size_t kWalksKept = 8;
// A new reference's box is taken this much larger: a step it might touch is tested again rather than trusted.
constexpr double kSlack = 1e-6;

ZcDbDatabase* Drawing() { return zcdbHostApplicationServices()->workingDatabase(); }

// Objects whose changes no reference's box and no crossing selection depends on.
bool Harmless(const ZcDbObject* obj) {
  return ZcDbDictionary::cast(obj) || ZcDbXrecord::cast(obj) || ZcDbGroup::cast(obj) ||
         ZcDbSymbolTable::cast(obj) || ZcDbLayerTableRecord::cast(obj) || ZcDbRegAppTableRecord::cast(obj) ||
         ZcDbViewTableRecord::cast(obj);
}

bool Meets(const ZcDbExtents& box, const ZcGePoint3d& corner, const ZcGeVector3d& size) {
  return box.minPoint().x - kSlack <= corner.x + size.x && corner.x <= box.maxPoint().x + kSlack &&
         box.minPoint().y - kSlack <= corner.y + size.y && corner.y <= box.maxPoint().y + kSlack;
}

}  // namespace

LayoutSearchMemo& LayoutSearchMemo::Instance() {
  static LayoutSearchMemo memo;
  return memo;
}

LayoutSearchMemo::~LayoutSearchMemo() { Attach(nullptr); }

void LayoutSearchMemo::Attach(ZcDbDatabase* db) {
  if (db_) db_->removeReactor(this);
  db_ = db;
  if (db_) db_->addReactor(this);
  Forget();
}

void LayoutSearchMemo::Forget() {
  walks_.clear();
  changes_.clear();
  extents_.clear();
  tagged_.clear();
  shapes_.clear();
}

ZcDbObjectId LayoutSearchMemo::FirstTagged(const wchar_t* tag, ZcDbObjectId (*find)(const wchar_t* tag)) {
  if (Drawing() != db_) Attach(Drawing());
  auto known = tagged_.find(tag);
  if (known == tagged_.end() || !StillFirst(known->second, tag))
    known = tagged_.insert_or_assign(tag, FoundTagged{find(tag), 0}).first;
  known->second.shapesSeen = shapes_.size();
  if (tagged_.size() == 1 || std::all_of(tagged_.begin(), tagged_.end(), [&](const auto& t) {
        return t.second.shapesSeen == shapes_.size();
      })) {
    shapes_.clear();  // every answer has seen them
    for (auto& t : tagged_) t.second.shapesSeen = 0;
  }
  return known->second.answer;
}

// Entities that did not change keep their places and tags: only a changed one can take the answer's place.
bool LayoutSearchMemo::StillFirst(const FoundTagged& found, const wchar_t* tag) const {
  auto carries = [tag](const ZcDbObjectId& id) {
    return id.isValid() && !id.isErased() && !id.isTransient() && Tagged(id).HasTag(tag);
  };
  if (!found.answer.isNull() && !carries(found.answer)) return false;
  for (size_t i = found.shapesSeen; i < shapes_.size(); ++i)
    if (shapes_[i] != found.answer && carries(shapes_[i])) return false;
  return true;
}

const ZcDbExtents& LayoutSearchMemo::ExtentsOf(const ZcDbObjectId& id) {
  if (Drawing() != db_) Attach(Drawing());
  auto found = extents_.find(id);
  if (found == extents_.end()) found = extents_.emplace(id, EntityExtents(id)).first;
  return found->second;
}

bool LayoutSearchMemo::Resume(const LayoutSearchKey& key, const ZcDbObjectId& measuring,
                              std::vector<LayoutSearchStep>& held, ZcGePoint3d& cursor) {
  held.clear();
  if (Drawing() != db_) {
    Attach(Drawing());
    return false;
  }
  auto walk = std::find_if(walks_.rbegin(), walks_.rend(), [&](const Walk& w) { return w.key == key; });
  if (walk == walks_.rend()) return false;
  std::vector<ZcDbObjectId> made;
  if (!StillHolds(*walk, measuring, made)) {
    walks_.erase(std::next(walk).base());
    return false;
  }
  std::vector<ZcDbExtents> boxes;
  for (const ZcDbObjectId& id : made)
    if (const ZcDbExtents box = EntityExtents(id); box.isValid()) boxes.push_back(box);
  // The search takes the walk over and gives it back, longer, when it finds room.
  held = std::move(walk->steps);
  walks_.erase(std::next(walk).base());
  size_t first = held.size() - 1;  // the free box at the end is always tested again
  for (size_t i = 0; i < first; ++i)
    if (std::any_of(boxes.begin(), boxes.end(), [&](const ZcDbExtents& b) { return Meets(b, held[i].tested, key.size); }))
      first = i;
  cursor = held[first].cursor;
  held.resize(first);
  return true;
}

bool LayoutSearchMemo::StillHolds(const Walk& walk, const ZcDbObjectId& measuring,
                                  std::vector<ZcDbObjectId>& made) const {
  for (size_t i = walk.changesSeen; i < changes_.size(); ++i) {
    const Change& change = changes_[i];
    if (change.id == walk.measuring || change.id == measuring) continue;  // never an obstacle of either walk
    if (change.id.handle().value() < walk.seed) return false;  // there already when the walk was made
    if (!change.block) made.push_back(change.id);  // a block made since shows in references made since only
  }
  std::sort(made.begin(), made.end());
  made.erase(std::unique(made.begin(), made.end()), made.end());
  return true;
}

void LayoutSearchMemo::Remember(const LayoutSearchKey& key, const ZcDbObjectId& measuring,
                                std::vector<LayoutSearchStep> steps) {
  if (steps.empty() || Drawing() != db_) return;
  walks_.erase(std::remove_if(walks_.begin(), walks_.end(), [&](const Walk& w) { return w.key == key; }),
               walks_.end());
  if (walks_.size() == kWalksKept) walks_.erase(walks_.begin());
  walks_.push_back(Walk{key, std::move(steps), measuring, db_->handseed().value(), changes_.size()});
  // Changes every walk has seen are of no more use.
  size_t seenByAll = changes_.size();
  for (const Walk& w : walks_) seenByAll = std::min(seenByAll, w.changesSeen);
  changes_.erase(changes_.begin(), changes_.begin() + static_cast<std::ptrdiff_t>(seenByAll));
  for (Walk& w : walks_) w.changesSeen -= seenByAll;
}

void LayoutSearchMemo::Log(const ZcDbObjectId& id, bool block) { changes_.push_back(Change{id, block}); }

void LayoutSearchMemo::Changed(const ZcDbObjectId& id, bool block, bool reference) {
  if (block) extents_.clear();  // what references of it show
  else extents_.erase(id);
  if (!walks_.empty() && (block || reference)) Log(id, block);
  if (!tagged_.empty() && !block && !reference) shapes_.push_back(id);
}

void LayoutSearchMemo::objectModified(const ZcDbDatabase* db, const ZcDbObject* obj) {
  if ((walks_.empty() && extents_.empty() && tagged_.empty()) || db != db_ || !obj) return;
  const ZcDbObjectId model = db_->modelSpaceId();
  if (const auto* block = ZcDbBlockTableRecord::cast(obj)) {
    if (!block->isLayout()) Changed(obj->objectId(), /*block=*/true, /*reference=*/false);
    return;
  }
  const ZcDbEntity* ent = ZcDbEntity::cast(obj);
  if (!ent) {
    if (!Harmless(obj)) Forget();
    return;
  }
  const ZcDbObjectId owner = ent->ownerId();
  const ZcDbObject* parent = owner.isValid() ? ZcDbDatabase::objectOf(owner) : nullptr;
  if (owner == model) {
    Changed(obj->objectId(), /*block=*/false, ZcDbBlockReference::cast(ent) != nullptr);
  } else if (const auto* whole = ZcDbEntity::cast(parent)) {
    // A part of an entity (an attribute, a vertex): the box of its reference, or the contents of its block.
    if (whole->ownerId() == model) {
      Changed(owner, /*block=*/false, ZcDbBlockReference::cast(whole) != nullptr);
    } else if (whole->ownerId().isValid()) {
      Changed(whole->ownerId(), /*block=*/true, /*reference=*/false);
    }
  } else if (const auto* record = ZcDbBlockTableRecord::cast(parent)) {
    if (!record->isLayout()) Changed(owner, /*block=*/true, /*reference=*/false);
  } else if (parent) {
    Forget();  // an entity owned by something else: nothing is known of what shows it
  }
}
