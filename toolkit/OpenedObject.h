// OpenedObject.h: the toolkit's open-use-close rule in one place — use an object that is already open in
// the wanted mode as it is, otherwise open it by its id and close it again only then.
#pragma once

#include "host/db/ZcDbObject.h"

template <class T>
class OpenedObject {
 public:
  // From an object pointer that may be open or closed (null holds nothing: status eNullObjectPointer).
  OpenedObject(T* obj, ZcDb::OpenMode mode) {
    if (!obj) {
      status_ = Zcad::eNullObjectPointer;
    } else if (mode == ZcDb::kForWrite ? obj->isWriteEnabled() : obj->isReadEnabled()) {
      obj_ = obj;
    } else {
      open(obj->objectId(), mode);
    }
  }
  // From an id; an id that is not valid is never opened (status eInvalidObjectId, or eNullObjectId).
  OpenedObject(const ZcDbObjectId& id, ZcDb::OpenMode mode) {
    if (!id.isValid()) {
      status_ = id.isNull() ? Zcad::eNullObjectId : Zcad::eInvalidObjectId;
    } else {
      open(id, mode);
    }
  }
  OpenedObject(const OpenedObject&) = delete;
  OpenedObject& operator=(const OpenedObject&) = delete;
  ~OpenedObject() { close(); }

  // Closes now when this one opened it; answers the close status (eOk when there was nothing to close).
  Zcad::ErrorStatus close() {
    Zcad::ErrorStatus es = Zcad::eOk;
    if (opened_ && obj_) es = obj_->close();
    opened_ = false;
    obj_ = nullptr;
    return es;
  }
  Zcad::ErrorStatus status() const { return status_; }
  T* get() const { return obj_; }
  T* operator->() const { return obj_; }
  explicit operator bool() const { return obj_ != nullptr; }

 private:
  void open(const ZcDbObjectId& id, ZcDb::OpenMode mode) {
    status_ = zcdbOpenObject(obj_, id, mode);
    opened_ = status_ == Zcad::eOk;
    if (!opened_) obj_ = nullptr;
  }

  T* obj_ = nullptr;
  bool opened_ = false;
  Zcad::ErrorStatus status_ = Zcad::eOk;
};
