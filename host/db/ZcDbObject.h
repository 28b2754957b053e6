// ZcDbObject.h: the base of every database object — identity (id, handle, owner, database), the open/close
// protocol with its statuses, erasing, persistent reactors, extended data, and the hooks for files and cloning.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "host/db/ZcDb.h"
#include "host/db/ZcDbObjectId.h"
#include "host/db/ZcDbRbChain.h"
#include "host/rx/ZcRxObject.h"
#include "host/rx/ZcadErrorStatus.h"

class ZcDbDxfFiler;

// Maps the ids an object holds when it is cloned; answers the null id for a reference that must be dropped.
using ZcDbIdTranslator = std::function<ZcDbObjectId(const ZcDbObjectId&)>;

class ZcDbObject : public ZcRxObject {
 public:
  static ZcRxClass* desc();
  ZcRxClass* isA() const override { return desc(); }
  static ZcDbObject* cast(const ZcRxObject* obj) {
    return obj && obj->isKindOf(desc()) ? static_cast<ZcDbObject*>(const_cast<ZcRxObject*>(obj)) : nullptr;
  }

  ZcDbObject() = default;
  // Copies the object's state (owner, reactors, extended data, erased flag), never its identity or open state.
  ZcDbObject(const ZcDbObject& other) : ZcRxObject(), m_state(other.m_state) {}
  ZcDbObject& operator=(const ZcDbObject& other) {
    m_state = other.m_state;
    mirrorToStub();
    return *this;
  }
  ~ZcDbObject() override;

  // ---- identity
  ZcDbObjectId objectId() const { return ZcDbObjectId::fromStub(m_stub); }
  ZcDbHandle handle() const;
  void getZcDbHandle(ZcDbHandle& h) const { h = handle(); }
  ZcDbDatabase* database() const;
  ZcDbObjectId ownerId() const { return m_state.owner; }
  Zcad::ErrorStatus setOwnerId(const ZcDbObjectId& owner);
  bool isDatabaseResident() const { return m_stub != nullptr; }

  // ---- open and close
  bool isReadEnabled() const { return m_readers > 0 || m_writeOpen || m_notifyOpen > 0; }
  bool isWriteEnabled() const { return m_writeOpen; }
  bool isNotifyEnabled() const { return m_notifyOpen > 0; }
  bool isOpen() const { return isReadEnabled(); }
  // Ends one open of this object: eNotOpenForRead when it is not open, eNotInDatabase for an object that was
  // never added (delete those).
  Zcad::ErrorStatus close();
  // From a single open for read to write (eWasOpenForRead when others read it too).
  Zcad::ErrorStatus upgradeOpen();
  Zcad::ErrorStatus downgradeOpen();
  // Every change calls this: a database object must be open for write (always checked); inside an undo
  // group the first change records the object's state.
  void assertWriteEnabled();
  void assertReadEnabled() const {}

  // ---- erasing
  Zcad::ErrorStatus erase(bool erasing = true);
  bool isErased() const { return m_state.erased; }

  // ---- persistent reactors (groups keep their membership here)
  void addPersistentReactor(const ZcDbObjectId& reactor);
  Zcad::ErrorStatus removePersistentReactor(const ZcDbObjectId& reactor);
  bool hasPersistentReactor(const ZcDbObjectId& reactor) const;
  const ZcDbObjectIdArray& persistentReactors() const { return m_state.reactors; }
  ZcDbObjectIdArray getPersistentReactorIds() const { return m_state.reactors; }

  // ---- extension dictionary
  ZcDbObjectId extensionDictionary() const { return m_state.extDict; }
  Zcad::ErrorStatus createExtensionDictionary();
  void setExtensionDictionary(const ZcDbObjectId& id) { m_state.extDict = id; }

  // ---- extended data: chains of (1001 application, items 1000-1071) per registered application.
  // A copy of the data of one application (or of all when null), starting with its 1001 item; the caller
  // releases it with zcutRelRb. Null when there is none.
  resbuf* xData(const wchar_t* appName = nullptr) const;
  // Sets the data of every application named in the chain (a 1001 item alone removes that application's
  // data). eRegappIdNotFound when an application is not registered in the object's database, eInvalidResBuf
  // for a chain that does not start with 1001 or holds codes outside 1000-1071.
  Zcad::ErrorStatus setXData(const resbuf* xdata);
  // The applications with data, in the order they were first set.
  std::vector<std::wstring> xDataApplications() const;

  // ---- drawing files. Subclass data only: the file framework writes the record name, handle, reactors and
  // owner before and the extended data after.
  virtual Zcad::ErrorStatus dxfOutFields(ZcDbDxfFiler* filer) const;
  virtual Zcad::ErrorStatus dxfInFields(ZcDbDxfFiler* filer);
  // The record name in drawing files ("LINE", "DICTIONARY").
  const wchar_t* dxfName() const { return isA()->dxfName(); }

  // ---- copying. clone() gives a copy outside any database, without owner and reactors.
  ZcRxObject* clone() const override;
  // The state of the object as a detached copy (undo journal, snapshots) and its restoring.
  virtual ZcDbObject* copyState() const = 0;
  virtual void restoreState(const ZcDbObject& saved) = 0;
  // Objects that belong to this one and go with it when it is cloned (entities of a block, attributes of a
  // reference, entries of a dictionary).
  virtual void getOwnedIds(std::vector<ZcDbObjectId>& ids) const;
  // Objects this one needs in a destination database (the block of a reference, a text style).
  virtual void getHardReferences(std::vector<ZcDbObjectId>& ids) const;
  // Replaces every id the object holds by its translation; a null translation drops a soft reference.
  virtual void translateIds(const ZcDbIdTranslator& xlate);
  // Kinds with defaults of their own take them here in setDatabaseDefaults (none do yet: a text keeps its
  // height and style, a leader its arrow size, so that clones given the defaults look like their sources).
  virtual void subSetDatabaseDefaults(ZcDbDatabase*) {}
  // Called once the object is resident (still open for write): objects that carry not-yet-resident parts
  // (the attributes of a cloned reference) add them here.
  virtual void subAddedToDatabase() {}
  // Called when the object is erased or unerased (groups let go of their members' reactors).
  virtual void subErase(bool) {}

  // ---- for the database only
  void attachStub(ZcDbStub* stub);
  // A new object: open for write, and told to the database's reactors when it is closed.
  void setOpenForWriteByDatabase() { m_writeOpen = m_changedInOpen = true; }
  // The object was changed by the database or the undo journal (told at once, or at its close when open).
  void changedByDatabase();
  void setErasedFlag(bool erased) {
    m_state.erased = erased;
    mirrorToStub();
  }
  // Changes made by the database on an object that may be closed (recorded for undo).
  void setOwnerByDatabase(const ZcDbObjectId& owner);
  void setReactorByDatabase(const ZcDbObjectId& reactor, bool present);
  void setReactors(const ZcDbObjectIdArray& reactors) {
    m_state.reactors = reactors;
    mirrorToStub();
  }
  // The extended data by application (items after the 1001 item).
  const std::vector<std::pair<std::wstring, ZcDbRbChain>>& xDataEntries() const { return m_state.xdata; }

 private:
  friend Zcad::ErrorStatus zcdbOpenObject(ZcDbObject*&, const ZcDbObjectId&, ZcDb::OpenMode, bool);
  Zcad::ErrorStatus openAs(ZcDb::OpenMode mode);
  // Tells the database's reactors of the changes made since the object was opened for write.
  void reportChange();
  // The stub keeps a copy of what a sweep over a whole drawing asks (erased? reactors?); every change of
  // those updates it.
  void mirrorToStub();

  // What a sweep over a whole drawing asks of every object (erased? reactors?) comes first, in the object's
  // first cache line with its class.
  struct State {
    bool erased = false;
    ZcDbObjectId owner;
    ZcDbObjectIdArray reactors;
    ZcDbObjectId extDict;
    std::vector<std::pair<std::wstring, ZcDbRbChain>> xdata;  // (application, items after 1001)
  };
  State m_state;
  ZcDbStub* m_stub = nullptr;
  int m_readers = 0;
  int m_notifyOpen = 0;
  bool m_writeOpen = false;
  bool m_changedInOpen = false;  // changed since it was opened for write (or added)
};

// In the body of every concrete database class: descriptor, cast and the state copy hooks.
#define ZCDB_DECLARE_MEMBERS(CLASS)                                                          \
  ZCRX_DECLARE_MEMBERS(CLASS)                                                                \
  ZcDbObject* copyState() const override { return new CLASS(*this); }                        \
  void restoreState(const ZcDbObject& saved) override { *this = static_cast<const CLASS&>(saved); }

// Opens the object behind `id`. Statuses: eNullObjectId, eInvalidObjectId (nothing behind the id),
// eWasErased (unless openErased), eWasOpenForWrite, eWasOpenForRead (for write while others read),
// eWasOpenForNotify. The caller closes what it opened.
Zcad::ErrorStatus zcdbOpenObject(ZcDbObject*& obj, const ZcDbObjectId& id, ZcDb::OpenMode mode,
                                 bool openErased = false);

// The same, and the object must be a T (eNotThatKindOfClass leaves nothing open).
template <class T>
Zcad::ErrorStatus zcdbOpenObject(T*& obj, const ZcDbObjectId& id, ZcDb::OpenMode mode, bool openErased = false) {
  obj = nullptr;
  ZcDbObject* raw = nullptr;
  Zcad::ErrorStatus es = zcdbOpenObject(raw, id, mode, openErased);
  if (es != Zcad::eOk) return es;
  obj = T::cast(raw);
  if (!obj) {
    raw->close();
    return Zcad::eNotThatKindOfClass;
  }
  return Zcad::eOk;
}

// Opens an object for the lifetime of the pointer and closes it at the end (only if this pointer opened it).
template <class T>
class ZcDbObjectPointer {
 public:
  ZcDbObjectPointer() = default;
  ZcDbObjectPointer(const ZcDbObjectId& id, ZcDb::OpenMode mode, bool openErased = false) {
    open(id, mode, openErased);
  }
  ZcDbObjectPointer(const ZcDbObjectPointer&) = delete;
  ZcDbObjectPointer& operator=(const ZcDbObjectPointer&) = delete;
  ~ZcDbObjectPointer() { close(); }

  Zcad::ErrorStatus open(const ZcDbObjectId& id, ZcDb::OpenMode mode, bool openErased = false) {
    close();
    m_status = zcdbOpenObject(m_obj, id, mode, openErased);
    return m_status;
  }
  Zcad::ErrorStatus close() {
    if (!m_obj) return Zcad::eNullObjectPointer;
    Zcad::ErrorStatus es = m_obj->close();
    m_obj = nullptr;
    return es;
  }
  Zcad::ErrorStatus openStatus() const { return m_status; }
  T* get() const { return m_obj; }
  T* operator->() const { return m_obj; }
  explicit operator bool() const { return m_obj != nullptr; }

 private:
  T* m_obj = nullptr;
  Zcad::ErrorStatus m_status = Zcad::eNullObjectId;
};
