// ZcEdDocManager.cpp: the one document, its working database, the resource-handle stack, and the
// variables of the drawing: DWGNAME, DWGPREFIX, DBMOD and CLAYER.
#include "host/ed/ZcEdDocManager.h"

#include <filesystem>

#include "host/db/ZcDbDatabase.h"
#include "host/db/ZcDbLayerTableRecord.h"
#include "host/ed/ZcEdEntityIndex.h"
#include "host/ed/ZcEdVars.h"
#include "host/ed/ZcGsView.h"
#include "host/win/WinFiles.h"
#include "host/win/WinResources.h"

namespace {

// The text after the last slash or backslash, or the whole path when it has neither:
// "C:/work/a.dxf" gives "a.dxf".
std::wstring baseName(const std::wstring& path) {
  size_t slash = path.find_last_of(L"/\\");
  return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

// The other half of baseName: the cut keeps its slash, so "C:/work/a.dxf" gives "C:/work/" and the
// two parts join back into the path. A bare name has an empty prefix.
std::wstring prefixOf(const std::wstring& path) {
  size_t slash = path.find_last_of(L"/\\");
  return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
}

std::wstring currentLayerName() {
  ZcDbDatabase* db = zcedCurDwg();
  ZcDbLayerTableRecord* layer = nullptr;
  // Without a drawing, or when the layer record cannot be opened, the answer falls back to layer
  // "0". The null test comes first because db->clayer() follows the pointer.
  if (!db || zcdbOpenObject(layer, db->clayer(), ZcDb::kForRead) != Zcad::eOk) return L"0";
  std::wstring name = layer->getName();
  layer->close();
  return name;
}

// The constant exists for its initializer, which registers the variables while the program's
// static objects are set up. The lambdas look up the current document at each call, so they need
// no document yet and follow later changes of it.
const bool kRegistered = [] {
  zcedRegisterVarProvider(L"DWGNAME", {[] {
                            ZcApDocument* d = zcDocManagerPtr()->curDocument();
                            return ZcEdVarValue(d ? baseName(d->fileName()) : std::wstring(L"Drawing1.dxf"));
                          },
                                       {}});
  zcedRegisterVarProvider(L"DWGPREFIX", {[] {
                            ZcApDocument* d = zcDocManagerPtr()->curDocument();
                            return ZcEdVarValue(d && d->isNamed() ? prefixOf(d->fileName()) : std::wstring());
                          },
                                         {}});
  zcedRegisterVarProvider(L"DBMOD", {[] {
                            ZcApDocument* d = zcDocManagerPtr()->curDocument();
                            return ZcEdVarValue(short(d && d->isModified() ? 1 : 0));
                          },
                                     {}});
  // The current layer is the drawing's own: set through the variable it changes the drawing (and U takes
  // it back); a name that is no layer of the drawing is refused.
  zcedRegisterVarProvider(L"CLAYER", {[] { return ZcEdVarValue(currentLayerName()); },
                                      [](const ZcEdVarValue& v) {
                                        ZcDbDatabase* db = zcedCurDwg();
                                        // get_if gives null when the value holds another type than
                                        // a string, so such a value is refused.
                                        const auto* name = std::get_if<std::wstring>(&v);
                                        return db && name && db->setClayer(db->layerId(name->c_str())) == Zcad::eOk;
                                      }});
  return true;
}();

}  // namespace

ZcApDocument::ZcApDocument(std::unique_ptr<ZcDbDatabase> db, std::wstring fileName)
    : db_(std::move(db)), fileName_(std::move(fileName)) {
  // The count is taken after the drawing was built or read, so that work does not make it
  // modified. It reads db_, as the parameter db has been moved from.
  if (db_) savedChanges_ = db_->undoJournal().changeCount();
}

bool ZcApDocument::isModified() const { return db_ && db_->undoJournal().changeCount() != savedChanges_; }

// Defined here because the header only forward-declares ZcDbDatabase, and the unique_ptr needs the
// complete type to delete it.
ZcApDocument::~ZcApDocument() = default;

void ZcApDocument::setFileName(const std::wstring& path) {
  fileName_ = path;
  named_ = true;
  if (db_) db_->setFilename(path);
}

// Locks form a stack whose top is what myLockMode reports: kWrite followed by kRead reports kRead,
// and one unlock brings kWrite back.
Zcad::ErrorStatus ZcApDocManager::lockDocument(ZcApDocument* doc, ZcAp::DocLockMode mode) {
  if (!doc || doc != doc_.get()) return Zcad::eNoDocument;
  doc->locks_.push_back(mode);
  return Zcad::eOk;
}

Zcad::ErrorStatus ZcApDocManager::unlockDocument(ZcApDocument* doc) {
  if (!doc || doc != doc_.get()) return Zcad::eNoDocument;
  if (doc->locks_.empty()) return Zcad::eLockViolation;
  doc->locks_.pop_back();
  return Zcad::eOk;
}

void ZcApDocManager::pushResourceHandle(HINSTANCE module) {
  // The handle saved is the one in force before the call, not `module`, so each pop brings back
  // what its push replaced.
  resourceStack_.push_back(AfxGetResourceHandle());
  AfxSetResourceHandle(module);
}

void ZcApDocManager::popResourceHandle() {
  if (resourceStack_.empty()) return;
  AfxSetResourceHandle(resourceStack_.back());
  resourceStack_.pop_back();
}

// Moving the new document in destroys the old one with its drawing. The working database must be
// set before zcedNoteDrawingChanged, which looks it up to find the index to invalidate.
void ZcApDocManager::makeCurrent(std::unique_ptr<ZcApDocument> doc) {
  doc_ = std::move(doc);
  zcdbHostApplicationServices()->setWorkingDatabase(doc_ ? doc_->database() : nullptr);
  zcedCurrentView().reset();
  zcedNoteDrawingChanged();  // a new drawing may sit where the old one was freed
}

ZcApDocument* ZcApDocManager::newDocument() {
  auto db = std::make_unique<ZcDbDatabase>(/*buildDefaultDrawing=*/true);
  // The counter goes up before use, so the first name is "Drawing1.dxf". The document stays
  // unnamed, and DWGPREFIX is empty, until setFileName is called.
  std::wstring name = L"Drawing" + std::to_wstring(++untitled_) + L".dxf";
  makeCurrent(std::make_unique<ZcApDocument>(std::move(db), name));
  return doc_.get();
}

Zcad::ErrorStatus ZcApDocManager::openDocument(const wchar_t* path, std::wstring* error) {
  if (!path || !*path) return Zcad::eInvalidInput;
  auto db = std::make_unique<ZcDbDatabase>(/*buildDefaultDrawing=*/false);
  Zcad::ErrorStatus es = db->readDxfFile(path);
  if (es != Zcad::eOk) {
    // The reason is copied out here because the half-read database is freed on return.
    if (error) *error = db->lastFileError();
    return es;
  }
  auto doc = std::make_unique<ZcApDocument>(std::move(db), path);
  // The constructor already stored the path, but only setFileName marks the document as named and
  // passes the path to the database.
  doc->setFileName(path);
  makeCurrent(std::move(doc));
  return Zcad::eOk;
}

Zcad::ErrorStatus ZcApDocManager::saveDocument(const wchar_t* path) {
  if (!doc_) return Zcad::eNoDocument;
  std::wstring target = path ? path : doc_->fileName();
  if (beforeSave_) beforeSave_(doc_->database());
  std::uint64_t changes = doc_->database()->undoJournal().changeCount();  // the preview is no change
  Zcad::ErrorStatus es = doc_->database()->saveAs(target.c_str());
  // A failed save leaves both the name and the saved count as they were, so DBMOD does not drop to
  // 0.
  if (es == Zcad::eOk) {
    doc_->setFileName(target);
    doc_->savedChanges_ = changes;
  }
  return es;
}

void ZcApDocManager::closeDocument() { makeCurrent(nullptr); }

void ZcApDocManager::leaveDocumentForExit() {
#if defined(__SANITIZE_ADDRESS__)
  makeCurrent(nullptr);  // leak checkers cannot follow every kernel object: they see it all freed
#else
  static ZcApDocument* left = nullptr;
  // A repeated call frees the document left by the call before, so at most one stays allocated.
  if (left) delete left;  // only the last one is left behind
  left = doc_.release();
  // doc_ is already empty here; this call clears the working database and resets the view.
  makeCurrent(nullptr);
#endif
}

ZcApDocManager* zcDocManagerPtr() {
  static ZcApDocManager manager;
  return &manager;
}

ZcDbDatabase* zcedCurDwg() {
  ZcApDocument* d = zcDocManagerPtr()->curDocument();
  return d ? d->database() : nullptr;
}
