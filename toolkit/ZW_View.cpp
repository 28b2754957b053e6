// ZW_View.cpp: the current viewport's view taken from the host by CVPORT.
#include "toolkit/ZW_View.h"

#include "toolkit/ZWVariable.h"

// Looks up the view once, at construction, so a later change of CVPORT is not followed. Without a
// view, queries answer -1 or false and changes do nothing.
ZW_View::ZW_View() {
  int viewport = GetIntVar(L"CVPORT");
  view = zcgsGetGsView(viewport, /*createIfNone=*/true);
  if (view) zcgsSetViewParameters(viewport, view);
}

int ZW_View::renderMode() const { return view ? view->mode() : -1; }

void ZW_View::setRenderMode(int mode) {
  if (view) view->setMode(mode);
}

bool ZW_View::isPointInView(const ZcGePoint3d& p) const {
  const ads_point q = {p.x, p.y, p.z};
  return view && view->isPointInView(q);
}

void ZW_View::zoomWindow(const ZcGePoint3d& p1, const ZcGePoint3d& p2) {
  if (!view) return;
  const ads_point a = {p1.x, p1.y, p1.z}, b = {p2.x, p2.y, p2.z};
  view->zoomWindow(a, b);
}

// The temporary does not own the view, so the mode outlives it.
void SetViewMode(int mode) { ZW_View().setRenderMode(mode); }
