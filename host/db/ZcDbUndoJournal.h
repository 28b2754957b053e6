// ZcDbUndoJournal.h: the change journal that undo uses — per undo group, the state of every object at its
// first change in the group, the objects created and the header variables; undoing a group restores them
// exactly, redo re-applies.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_set>
#include <vector>

#include "host/db/ZcDbHeaderVars.h"
#include "host/rx/ZcadErrorStatus.h"

class ZcDbDatabase;
class ZcDbObject;
struct ZcDbStub;

class ZcDbUndoJournal {
 public:
  explicit ZcDbUndoJournal(ZcDbDatabase* db) : m_db(db) {}
  ~ZcDbUndoJournal();

  // Groups nest; the outermost begin and end make one group. An empty group is dropped, unless it is kept as
  // a step of its own (a command that changed nothing is still the step U takes back).
  void beginGroup();
  Zcad::ErrorStatus endGroup(bool keepEmpty = false);
  bool isRecording() const { return m_depth > 0 && !m_suspended; }
  // Turns recording off and on (file reading, bulk work nobody may undo).
  void setSuspended(bool suspended) { m_suspended = suspended; }

  // Called by objects: the state before the first change of `stub`'s object in the current group.
  void recordChange(ZcDbStub* stub);
  void recordCreated(ZcDbStub* stub);
  // Called by the database: the header variables before their first change in the current group.
  void recordHeaderChange();

  // Grows with every change of the drawing, recorded or not, and with every undo and redo: a drawing whose
  // count is what it was when it was saved may still be unchanged.
  std::uint64_t changeCount() const { return m_changes; }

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
    std::optional<ZcDbHeaderVars> header;  // the header variables before the group, when it changed them
    bool isEmpty() const { return entries.empty() && !header; }
  };
  Zcad::ErrorStatus apply(Group& group, Group& inverse);

  ZcDbDatabase* m_db;
  int m_depth = 0;
  bool m_suspended = false;
  std::uint64_t m_changes = 0;
  Group m_current;
  std::unordered_set<ZcDbStub*> m_seen;
  std::vector<Group> m_undo;
  std::vector<Group> m_redo;
};
