// ZcDbDatabaseReactor.h: an observer of one drawing's changes. Every change of an object reaches it here,
// whoever made it (a command, the file layer, the undo journal), so that what is kept beside the drawing
// (the editor's spatial index) follows it change by change.
#pragma once

class ZcDbDatabase;
class ZcDbObject;

class ZcDbDatabaseReactor {
 public:
  virtual ~ZcDbDatabaseReactor() = default;
  // The object was added, changed, erased or unerased: told once the change is complete (when the object is
  // closed after it, or at once for what the database and the undo journal change in closed objects).
  virtual void objectModified(const ZcDbDatabase* db, const ZcDbObject* obj) = 0;
  // Everything may have changed at once (the contents were exchanged with another database's).
  virtual void contentsReplaced(const ZcDbDatabase* db) = 0;
  // The database is going away; it forgets the reactor itself.
  virtual void databaseToBeDestroyed(const ZcDbDatabase* db) = 0;
};
