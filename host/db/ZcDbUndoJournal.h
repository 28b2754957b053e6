// ZcDbUndoJournal.h: the change journal that undo uses — per undo group, the state of every object at its
// first change in the group and the objects created; undoing a group restores them exactly, redo re-applies.
#pragma once

#include <memory>
#include <unordered_set>
#include <vector>

#include "host/rx/ZcadErrorStatus.h"

class ZcDbDatabase;
class ZcDbObject;
struct ZcDbStub;

class ZcDbUndoJournal {
 public:
  explicit ZcDbUndoJournal(ZcDbDatabase* db) : m_db(db) {}
  ~ZcDbUndoJournal();

  // Groups nest; the outermost begin and end make one group (an empty group is dropped).
  void beginGroup();
  Zcad::ErrorStatus endGroup();
  bool isRecording() const { return m_depth > 0 && !m_suspended; }
  // Turns recording off and on (file reading, bulk work nobody may undo).
  void setSuspended(bool suspended) { m_suspended = suspended; }

  // Called by objects: the state before the first change of `stub`'s object in the current group.
  void recordChange(ZcDbStub* stub);
  void recordCreated(ZcDbStub* stub);

  int undoCount() const { return static_cast<int>(m_undo.size()); }
  int redoCount() const { return static_cast<int>(m_redo.size()); }
  // Restores the drawing as it was before the last group. eUndoOperationNotAvailable when there is none;
  // eWasOpenForWrite (nothing changed) when an object of the group is still open.
  Zcad::ErrorStatus undo();
  Zcad::ErrorStatus redo();
  // Forgets everything (a new or freshly read drawing).
  void clear();

 private:
  struct Entry {
    ZcDbStub* stub;
    std::unique_ptr<ZcDbObject> saved;  // null: the object did not exist before the group
  };
  struct Group {
    std::vector<Entry> entries;
  };
  Zcad::ErrorStatus apply(Group& group, Group& inverse);

  ZcDbDatabase* m_db;
  int m_depth = 0;
  bool m_suspended = false;
  Group m_current;
  std::unordered_set<ZcDbStub*> m_seen;
  std::vector<Group> m_undo;
  std::vector<Group> m_redo;
};
