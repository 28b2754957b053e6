// DocumentLock.h: the current document locked for writing while the guard lives, as dialogs do before
// they change the drawing outside a command.
#pragma once

#include "host/ed/ZcEdDocManager.h"

class DocumentLock {
 public:
  DocumentLock() : doc_(zcDocManagerPtr()->curDocument()) {
    locked_ = doc_ && zcDocManagerPtr()->lockDocument(doc_, ZcAp::kWrite) == Zcad::eOk;
  }
  ~DocumentLock() {
    if (locked_) zcDocManagerPtr()->unlockDocument(doc_);
  }
  DocumentLock(const DocumentLock&) = delete;
  DocumentLock& operator=(const DocumentLock&) = delete;

 private:
  ZcApDocument* doc_;
  bool locked_ = false;
};
