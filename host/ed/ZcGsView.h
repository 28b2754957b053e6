// ZcGsView.h: the view of the current viewport. Graphics are headless, so the view is state: the centre
// and height of the visible window, its fixed aspect, and the render mode. VIEWCTR and VIEWSIZE answer it.
#pragma once

#include "host/rx/ZcResBuf.h"

class ZcGsView {
 public:
  // Render modes (the numbers the host stores; the module keeps them unchanged).
  enum RenderMode {
    k2DOptimized = 0,
    kWireframe = 1,
    kHiddenLine = 2,
    kFlatShaded = 3,
    kGouraudShaded = 4,
    kFlatShadedWithWireframe = 5,
    kGouraudShadedWithWireframe = 6,
  };
  static constexpr double kAspect = 1.6;  // width over height of the headless window

  int mode() const { return mode_; }
  void setMode(int mode) { mode_ = mode; }
  void center(ads_point out) const;
  double height() const { return height_; }
  double width() const { return height_ * kAspect; }
  // Centre and height directly (a restored view, a new drawing); a height <= 0 is refused (false).
  bool setView(const ads_point center, double height);
  // Inside the visible window, borders included (z is ignored: the view looks down the z axis).
  bool isPointInView(const ads_point p) const;
  // Shows the window of two corners whole, centred; a window without area keeps the height.
  void zoomWindow(const ads_point p1, const ads_point p2);
  // Shows an extents box with a small margin.
  void zoomExtents(const ads_point minPoint, const ads_point maxPoint);
  void reset();  // a new drawing's view: centre (210/2, 297/2), height 297

 private:
  double cx_ = 105.0, cy_ = 148.5, height_ = 297.0;
  int mode_ = k2DOptimized;
};

// The view of a viewport number (CVPORT; the host has one, number 2); null for any other number unless
// createIfNone.
ZcGsView* zcgsGetGsView(int viewportNumber, bool createIfNone);
// Brings the view's parameters up to date with the viewport; the headless view is always current (true).
bool zcgsSetViewParameters(int viewportNumber, ZcGsView* view);
// The view of the current viewport, as the host's commands use it.
ZcGsView& zcedCurrentView();
