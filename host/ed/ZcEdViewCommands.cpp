// ZcEdViewCommands.cpp: ZOOM (Window, Extents, All, Center, Previous, a scale), -VIEW (Save, Restore,
// Delete, ?) with views kept in the drawing's view table, and REGEN.
#include <cmath>
#include <vector>

#include "host/db/ZcDbDatabase.h"
#include "host/db/ZcDbEntity.h"
#include "host/db/ZcDbSymbolTables.h"
#include "host/ed/ZcEdCommand.h"
#include "host/ed/ZcEdCommandKit.h"
#include "host/ed/ZcEdConsole.h"
#include "host/ed/ZcEdEntityIndex.h"
#include "host/ed/ZcEdHostCommands.h"
#include "host/ed/ZcEdInput.h"
#include "host/ed/ZcEdInputParse.h"
#include "host/ed/ZcEdVars.h"
#include "host/ed/ZcGsView.h"
#include "host/rx/ZcEdCommandStack.h"

namespace {

using namespace zced_kit;

// Runs the ZOOM, -VIEW and REGEN commands against the one current view. ZOOM changes the view's
// centre and height, and its branches other than Previous first push the old view on a short
// history that Previous pops. -VIEW copies the view to and from named records in the drawing's
// view table, and a restore feeds the same history. The view functions return a status, which
// viewCommand turns into the message and the command result.
struct SavedView {
  double cx, cy, height;
};

std::vector<SavedView>& previousViews() {
  static std::vector<SavedView> v;
  return v;
}

// Must run before the view is changed, since it reads the current one. Centre and height are kept
// but not the render mode. The eleventh entry pushes out the oldest, so Previous can go back at
// most ten views.
void rememberView() {
  ads_point c;
  zcedCurrentView().center(c);
  previousViews().push_back({c[0], c[1], zcedCurrentView().height()});
  if (previousViews().size() > 10) previousViews().erase(previousViews().begin());
}

// The extents of model space; false for an empty drawing.
bool drawingExtents(ads_point lo, ads_point hi) {
  ZcDbDatabase* db = drawing();
  bool any = false;
  // Entities that yield no box are passed over. The first box sets the limits and later ones widen
  // them, so when the result is false the x and y of lo and hi are left unset and must not be
  // used.
  for (const auto& id : ZcEdEntityIndex::of(db).all()) {
    ZcEdBox b;
    if (!zcedEntityBox(ZcDbEntity::cast(ZcDbDatabase::objectOf(id)), b)) continue;
    if (!any) {
      lo[0] = b.minX, lo[1] = b.minY, hi[0] = b.maxX, hi[1] = b.maxY;
      any = true;
    } else {
      lo[0] = std::min(lo[0], b.minX), lo[1] = std::min(lo[1], b.minY);
      hi[0] = std::max(hi[0], b.maxX), hi[1] = std::max(hi[1], b.maxY);
    }
  }
  lo[2] = hi[2] = 0;
  return any;
}

// An empty drawing falls back to reset(), which also sets the render mode to k2DOptimized.
void zoomExtents() {
  ads_point lo, hi;
  rememberView();
  if (drawingExtents(lo, hi)) zcedCurrentView().zoomExtents(lo, hi);
  else zcedCurrentView().reset();
}

// Without a second corner it returns false before touching the view or the history, and the caller
// reports the cancel.
bool zoomWindowFrom(const ads_point first) {
  ads_point second;
  if (zcedGetCorner(first, L"\nSpecify opposite corner: ", second) != RTNORM) return false;
  rememberView();
  zcedCurrentView().zoomWindow(first, second);
  return true;
}

void zoomCenter() {
  ads_point c;
  if (zcedGetPoint(nullptr, L"\nSpecify center point: ", c) != RTNORM) return cancelled();
  ads_real h = zcedCurrentView().height();
  zcedInitGet(RSG_NOZERO | RSG_NONEG, nullptr);
  int rc = zcedGetDist(c, L"\nEnter magnification or height: ", &h);
  if (rc == RTCAN) return cancelled();
  // An answer that is neither a distance nor a cancel, such as Enter, keeps the present height, so
  // just the centre moves.
  if (rc != RTNORM) h = zcedCurrentView().height();
  rememberView();
  zcedCurrentView().setView(c, h);
}

void zoomCommand() {
  zcedInitGet(0, L"All Center Extents Previous Window");
  ads_point p;
  int rc = zcedGetPoint(nullptr, L"\nSpecify corner of window, enter a scale factor (nX), or "
                                 L"[All/Center/Extents/Previous/Window] <real time>: ", p);
  if (rc == RTCAN) return cancelled();
  if (rc == RTNORM) {
    // A point given at the first prompt is already the first corner, so the Window option is not
    // needed for it.
    if (!zoomWindowFrom(p)) cancelled();
    return;
  }
  if (rc != RTKWORD) return;
  std::wstring option;
  zcedGetInput(option);
  if (option == L"Window") {
    if (zcedGetPoint(nullptr, L"\nSpecify first corner: ", p) != RTNORM || !zoomWindowFrom(p)) cancelled();
  } else if (option == L"Extents" || option == L"All") {
    zoomExtents();
  } else if (option == L"Center") {
    zoomCenter();
  } else if (option == L"Previous") {
    if (previousViews().empty()) return (void)zcutPrintf(L"\nNo previous view saved.");
    SavedView v = previousViews().back();
    // The entry is removed and the view being left is not remembered, so repeated Previous steps
    // further back instead of switching between two views.
    previousViews().pop_back();
    ads_point c = {v.cx, v.cy, 0};
    zcedCurrentView().setView(c, v.height);
  }
}

Zcad::ErrorStatus saveView(const std::wstring& name) {
  ZcDbDatabase* db = requireDrawing();
  if (!db) return Zcad::eNoDatabase;
  ZcDbViewTable* table = nullptr;
  Zcad::ErrorStatus es = db->getViewTable(table, ZcDb::kForWrite);
  if (es != Zcad::eOk) return es;
  ZcDbViewTableRecord* rec = nullptr;
  // An existing record of that name is opened and overwritten. On failure rec is set back to null,
  // because the choice between a new and an existing record rests on it.
  if (table->getAt(name.c_str(), rec, ZcDb::kForWrite) != Zcad::eOk) rec = nullptr;
  bool isNew = rec == nullptr;
  if (isNew) {
    rec = new ZcDbViewTableRecord();
    rec->setName(name.c_str());
  }
  ads_point c;
  const ZcGsView& view = zcedCurrentView();
  view.center(c);
  rec->setCenterPoint(ZcGePoint2d(c[0], c[1]));
  rec->setHeight(view.height());
  rec->setWidth(view.width());
  rec->setRenderMode(view.mode());
  if (isNew) {
    es = table->add(rec);
    // A record the table did not accept still belongs to this function and is deleted; once added
    // it belongs to the database and may only be closed.
    if (es != Zcad::eOk) delete rec;
    else rec->close();
  } else {
    rec->close();
  }
  table->close();
  return es;
}

Zcad::ErrorStatus restoreView(const std::wstring& name) {
  ZcDbDatabase* db = requireDrawing();
  if (!db) return Zcad::eNoDatabase;
  ZcDbViewTable* table = nullptr;
  Zcad::ErrorStatus es = db->getViewTable(table, ZcDb::kForRead);
  if (es != Zcad::eOk) return es;
  ZcDbViewTableRecord* rec = nullptr;
  es = table->getAt(name.c_str(), rec, ZcDb::kForRead);
  // Closed before the status is checked, so the table is released whether or not the name was
  // found.
  table->close();
  if (es != Zcad::eOk) return es;
  // Remembered only once the record is open, so a failed restore adds nothing to the history.
  rememberView();
  ads_point c = {rec->centerPoint().x, rec->centerPoint().y, 0};
  zcedCurrentView().setView(c, rec->height());
  zcedCurrentView().setMode(rec->renderMode());
  rec->close();
  return Zcad::eOk;
}

Zcad::ErrorStatus deleteView(const std::wstring& name) {
  ZcDbDatabase* db = requireDrawing();
  if (!db) return Zcad::eNoDatabase;
  ZcDbViewTable* table = nullptr;
  Zcad::ErrorStatus es = db->getViewTable(table, ZcDb::kForRead);
  if (es != Zcad::eOk) return es;
  ZcDbViewTableRecord* rec = nullptr;
  // Reading the table is enough here: the erase is made on the record, which is opened for write.
  es = table->getAt(name.c_str(), rec, ZcDb::kForWrite);
  table->close();
  if (es != Zcad::eOk) return es;
  es = rec->erase();
  rec->close();
  return es;
}

void listViews() {
  ZcDbDatabase* db = requireDrawing();
  ZcDbViewTable* table = nullptr;
  if (!db || db->getViewTable(table, ZcDb::kForRead) != Zcad::eOk) return;
  ZcDbSymbolTableIterator* it = nullptr;
  zcutPrintf(L"\nSaved views:");
  if (table->newIterator(it) == Zcad::eOk) {
    for (; !it->done(); it->step()) {
      ZcDbSymbolTableRecord* rec = nullptr;
      // A record that cannot be opened is skipped; continue still runs it->step(), so the loop
      // moves on.
      if (it->getRecord(rec, ZcDb::kForRead) != Zcad::eOk) continue;
      zcutPrintf(L"\n  %ls", rec->getName());
      rec->close();
    }
    // newIterator hands over an iterator that the caller has to delete.
    delete it;
  }
  table->close();
}

void viewCommand() {
  zcedInitGet(0, L"? Delete Restore Save");
  std::wstring option;
  int rc = zcedGetKword(L"\nEnter an option [?/Delete/Restore/Save]: ", option);
  if (rc == RTCAN) return cancelled();
  if (rc != RTNORM) return;
  if (option == L"?") return listViews();
  std::wstring name;
  const wchar_t* prompt = option == L"Save" ? L"\nEnter view name to save: "
                          : option == L"Delete" ? L"\nEnter view name(s) to delete: "
                                                : L"\nEnter view name to restore: ";
  if (zcedGetString(1, prompt, name) != RTNORM) return cancelled();
  if (name.empty()) return;
  Zcad::ErrorStatus es = option == L"Save" ? saveView(name) : option == L"Delete" ? deleteView(name) : restoreView(name);
  // A failed save gets no "could not find" message, since the name need not exist beforehand, but
  // it still sets the error result below.
  if (es != Zcad::eOk && option != L"Save") zcutPrintf(L"\nCould not find view \"%ls\".", name.c_str());
  if (es != Zcad::eOk) zcedSetCommandResult(RTERROR);
}

// Headless, nothing is drawn (the picture is made when rendered), and the selection index follows every change
// of the drawing as it is made: there is nothing to build again.
void regenCommand() {
  if (zcedVarShort(L"CMDECHO") != 0) zcutPrintf(L"\nRegenerating model.");
}

}  // namespace

namespace zced_kit {

void registerViewCommands(ZcEdCommandStack* stack) {
  stack->addCommand(kZcEdHostGroup, L"ZOOM", L"ZOOM", 1, zoomCommand);
  stack->addCommand(kZcEdHostGroup, L"-VIEW", L"-VIEW", 1, viewCommand);
  stack->addCommand(kZcEdHostGroup, L"REGEN", L"REGEN", 0, regenCommand);
}

}  // namespace zced_kit
