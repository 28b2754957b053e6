// ZcDbUndoJournal.cpp: recording object states per undo group and restoring them.
#include "host/db/ZcDbUndoJournal.h"

#include <algorithm>

#include "host/db/ZcDbDatabase.h"

// Keeps a copy of each object's state from before its first change in a group, and swaps those
// copies back in on undo. The record functions fill the current group while one is open and not
// suspended, and the outermost endGroup moves it to the undo stack. Undo and redo both run apply,
// which restores one group and builds its inverse for the other stack. The destructor is defined
// here because the header only declares ZcDbObject, which must be complete to be deleted.
ZcDbUndoJournal::~ZcDbUndoJournal() = default;

void ZcDbUndoJournal::beginGroup() {
  if (m_depth++ == 0) {
    m_current = Group();
    m_seen.clear();
  }
}

Zcad::ErrorStatus ZcDbUndoJournal::endGroup(bool keepEmpty) {
  if (m_depth == 0) return Zcad::eUndoNoGroupBegin;
  if (--m_depth > 0) return Zcad::eOk;
  if (!m_current.isEmpty() || (keepEmpty && !m_suspended)) {
    m_undo.push_back(std::move(m_current));
    // A new step makes the redo steps void. A dropped empty group does not come here, so redo
    // survives it.
    m_redo.clear();
  }
  m_current = Group();
  m_seen.clear();
  return Zcad::eOk;
}

void ZcDbUndoJournal::recordChange(ZcDbStub* stub) {
  if (!m_suspended) ++m_changes;
  if (!isRecording() || !stub->object) return;
  if (!m_seen.insert(stub).second) return;
  m_current.entries.push_back({stub, std::unique_ptr<ZcDbObject>(stub->object->copyState())});
}

void ZcDbUndoJournal::recordCreated(ZcDbStub* stub) {
  if (!m_suspended) ++m_changes;
  if (!isRecording()) return;
  // An object created and then changed in one group keeps this null entry, as recordChange finds
  // the stub already seen; undo therefore erases it.
  if (!m_seen.insert(stub).second) return;
  m_current.entries.push_back({stub, nullptr});
}

void ZcDbUndoJournal::recordHeaderChange() {
  if (!m_suspended) ++m_changes;
  if (!isRecording() || m_current.header) return;
  m_current.header = m_db->headerVars();
}

Zcad::ErrorStatus ZcDbUndoJournal::apply(Group& group, Group& inverse) {
  // All objects are checked before the first one is touched, so a refusal leaves the drawing and
  // both stacks as they were.
  for (const Entry& e : group.entries)
    if (e.stub->object && e.stub->object->isOpen()) return Zcad::eWasOpenForWrite;
  for (auto it = group.entries.rbegin(); it != group.entries.rend(); ++it) {
    ZcDbObject* obj = it->stub->object.get();
    if (!obj) continue;
    std::unique_ptr<ZcDbObject> now(obj->copyState());
    if (it->saved) {
      obj->restoreState(*it->saved);
    } else {
      obj->setErasedFlag(true);  // it did not exist before the group
    }
    inverse.entries.push_back({it->stub, std::move(now)});
  }
  // The entries were restored last to first; reversing puts the inverse back in the order of the
  // group.
  std::reverse(inverse.entries.begin(), inverse.entries.end());
  if (group.header) {
    inverse.header = m_db->headerVars();
    m_db->restoreHeaderVars(*group.header);
  }
  if (!group.isEmpty()) ++m_changes;
  // Told once everything is restored, so that reactors see a consistent drawing.
  for (const Entry& e : group.entries)
    if (ZcDbObject* obj = e.stub->object.get()) obj->changedByDatabase();
  return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbUndoJournal::undo() {
  if (m_depth > 0) return Zcad::eUndoOperationNotAvailable;
  if (m_undo.empty()) return Zcad::eUndoOperationNotAvailable;
  Group inverse;
  Zcad::ErrorStatus es = apply(m_undo.back(), inverse);
  if (es != Zcad::eOk) return es;
  m_undo.pop_back();
  m_redo.push_back(std::move(inverse));
  return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbUndoJournal::redo() {
  if (m_depth > 0 || m_redo.empty()) return Zcad::eUndoOperationNotAvailable;
  Group inverse;
  Zcad::ErrorStatus es = apply(m_redo.back(), inverse);
  if (es != Zcad::eOk) return es;
  m_redo.pop_back();
  m_undo.push_back(std::move(inverse));
  return Zcad::eOk;
}

void ZcDbUndoJournal::clear() {
  // The nesting depth and the change count stay, so a clear inside an open group still needs its
  // endGroup.
  m_undo.clear();
  m_redo.clear();
  m_current = Group();
  m_seen.clear();
}
