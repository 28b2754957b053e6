// ZW_View.h: the graphics view of the current viewport (CVPORT) — its render mode, whether a point is
// visible, and zooming to a window.
#pragma once

#include "host/ed/ZcGsView.h"
#include "host/ge/ZcGePoint3d.h"

class ZW_View {
 public:
  ZW_View();
  virtual ~ZW_View() = default;

  bool isValid() const { return view != nullptr; }
  // The host's render-mode number; -1 without a view.
  int renderMode() const;
  void setRenderMode(int mode);
  bool isPointInView(const ZcGePoint3d& p) const;
  void zoomWindow(const ZcGePoint3d& p1, const ZcGePoint3d& p2);

  ZcGsView* view = nullptr;
};

// Sets the render mode of the current view.
void SetViewMode(int mode);
