// PreparedCommands.cpp: each prepared command is a ResBuf list run with RunCommand.
#include "toolkit/PreparedCommands.h"

#include <initializer_list>

#include "toolkit/Coordinates.h"
#include "toolkit/HostStateGuards.h"
#include "toolkit/ResBuf.h"

namespace {

// Sends host commands as lists of words, points and ids, each run by RunCommand. Commands made of
// words alone go through RunWords, which leaves out a null last word; the zoom and the move build
// their own lists because they carry points or ids. UndoBegin and UndoEnd are to be called in
// pairs.
int RunWords(std::initializer_list<const wchar_t*> words, const wchar_t* last = nullptr) {
  ResBuf list;
  for (const wchar_t* w : words) list.addString(w);
  if (last) list.addString(last);
  return list.RunCommand();
}

}  // namespace

int UndoBegin() { return RunWords({L"_UNDO", L"_BEGIN"}); }
int UndoEnd() { return RunWords({L"_UNDO", L"_END"}); }
int UndoMark() { return RunWords({L"_UNDO", L"_M"}); }

int ZoomWindow(const ZcGePoint3d& p1, const ZcGePoint3d& p2) {
  ResBuf list;
  list.addString(L"_Zoom");
  list.addString(L"_W");
  list.addPoint(p1.x, p1.y, p1.z);
  list.addPoint(p2.x, p2.y, p2.z);
  return list.RunCommand();
}

int ZoomWindowWorld(const ZcGePoint3d& p1, const ZcGePoint3d& p2) { return ZoomWindow(ToUcs(p1), ToUcs(p2)); }

int SaveView(const wchar_t* name) { return RunWords({L"_-view", L"_save"}, name); }

int RestoreView(const wchar_t* name) {
  int code = RunWords({L"_-view", L"_restore"}, name);
  // Deletes only after restoring, and its code is dropped so that the caller learns how the
  // restore went.
  RunWords({L"_-view", L"_D"}, name);
  return code;
}

int MoveZero(const ZcDbObjectIdArray& ids) {
  // Lives until the function returns, so it covers the run below.
  OSNAP snap(/*value=*/0);
  ResBuf list;
  list.addString(L"_MOVE");
  list.addIds(ids);
  list.addString(L"");
  list.addString(L"_D");
  list.addPoint(0, 0, 0);
  return list.RunCommand();
}
