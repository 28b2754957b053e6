// ZcEdDocManager.h: the document manager — the current document (its drawing and file name), document
// locks, and the stack of resource handles that modules push around their work. The host shows one
// document at a time: NEW and OPEN replace it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/rx/ZcadErrorStatus.h"
#include "host/win/WinTypes.h"

class ZcDbDatabase;

namespace ZcAp {
enum DocLockMode { kNone = 0, kAutoWrite = 1, kNotLocked = 2, kWrite = 4, kProtectedAutoWrite = 20, kRead = 32, kXWrite = 64 };
}

class ZcApDocument {
 public:
  ZcApDocument(std::unique_ptr<ZcDbDatabase> db, std::wstring fileName);
  ~ZcApDocument();
  ZcApDocument(const ZcApDocument&) = delete;
  ZcApDocument& operator=(const ZcApDocument&) = delete;

  ZcDbDatabase* database() const { return db_.get(); }
  // The full path of the drawing's file, or "DrawingN.dxf" while it has none.
  const wchar_t* fileName() const { return fileName_.c_str(); }
  bool isNamed() const { return named_; }
  // Whether the drawing changed since it was made, read or last saved.
  bool isModified() const;
  void setFileName(const std::wstring& path);
  ZcAp::DocLockMode myLockMode() const { return locks_.empty() ? ZcAp::kNotLocked : locks_.back(); }

 private:
  friend class ZcApDocManager;
  std::unique_ptr<ZcDbDatabase> db_;
  std::wstring fileName_;
  bool named_ = false;
  std::uint64_t savedChanges_ = 0;  // the journal's change count when the drawing was last saved
  std::vector<ZcAp::DocLockMode> locks_;
};

class ZcApDocManager {
 public:
  ZcApDocument* curDocument() const { return doc_.get(); }
  ZcApDocument* mdiActiveDocument() const { return doc_.get(); }
  int documentCount() const { return doc_ ? 1 : 0; }

  // Locks nest; each lock is ended by one unlock. eNoDocument for a null or foreign document;
  // eLockViolation when unlocking a document that holds no lock.
  Zcad::ErrorStatus lockDocument(ZcApDocument* doc, ZcAp::DocLockMode mode = ZcAp::kWrite);
  Zcad::ErrorStatus unlockDocument(ZcApDocument* doc);

  // The resource handle in force (AfxGetResourceHandle) while a module works; pops restore the previous one.
  void pushResourceHandle(HINSTANCE module);
  void popResourceHandle();

  // ---- the host's own: creating, opening and saving the drawing
  ZcApDocument* newDocument();  // a new default drawing replaces the current document
  // Reads a drawing file into a new document; on failure the current document stays and `error` tells why.
  Zcad::ErrorStatus openDocument(const wchar_t* path, std::wstring* error = nullptr);
  // Saves to `path` (or the document's own file when null); the document takes that name.
  Zcad::ErrorStatus saveDocument(const wchar_t* path = nullptr);
  // Called with the drawing before every save, e.g. to draw the file's preview; the renderer sits above the
  // editor, so the host program installs it.
  void setBeforeSave(std::function<void(ZcDbDatabase*)> hook) { beforeSave_ = std::move(hook); }
  void closeDocument();
  // For a program about to end: the document stops being current but is not freed, its memory goes back
  // with the process's (freeing a big drawing object by object costs a tenth of opening and saving it).
  void leaveDocumentForExit();

 private:
  void makeCurrent(std::unique_ptr<ZcApDocument> doc);
  std::unique_ptr<ZcApDocument> doc_;
  std::vector<HINSTANCE> resourceStack_;
  int untitled_ = 0;
  std::function<void(ZcDbDatabase*)> beforeSave_;
};

ZcApDocManager* zcDocManagerPtr();
// The current drawing (null before the first document).
ZcDbDatabase* zcedCurDwg();
