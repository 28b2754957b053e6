// ZcGsView.cpp: the headless view and the live variables VIEWCTR and VIEWSIZE over it.
#include "host/ed/ZcGsView.h"

#include <algorithm>
#include <cmath>

#include "host/ed/ZcEdVars.h"

// Holds the headless view's state and publishes it as VIEWCTR and VIEWSIZE. Changes of centre and
// height go straight into the fields, and the two variables read them when asked, so there is
// nothing to keep in step. One static registration object owns the view and its providers.
void ZcGsView::center(ads_point out) const {
  out[0] = cx_;
  out[1] = cy_;
  out[2] = 0.0;
}

bool ZcGsView::setView(const ads_point center, double height) {
  // Written as a negated comparison so that NaN is refused too; on refusal the centre also stays
  // as it was.
  if (!(height > 0.0) || !std::isfinite(height)) return false;
  cx_ = center[0];
  cy_ = center[1];
  height_ = height;
  return true;
}

bool ZcGsView::isPointInView(const ads_point p) const {
  const double eps = 1e-9 * std::max(1.0, height_);
  return std::fabs(p[0] - cx_) <= width() / 2 + eps && std::fabs(p[1] - cy_) <= height_ / 2 + eps;
}

void ZcGsView::zoomWindow(const ads_point p1, const ads_point p2) {
  double w = std::fabs(p2[0] - p1[0]), h = std::fabs(p2[1] - p1[1]);
  cx_ = (p1[0] + p2[0]) / 2;
  cy_ = (p1[1] + p2[1]) / 2;
  // The height must also make room for the width: a window of 320 by 100 needs 320 / 1.6 = 200.
  double needed = std::max(h, w / kAspect);
  if (needed > 0.0) height_ = needed;
}

void ZcGsView::zoomExtents(const ads_point minPoint, const ads_point maxPoint) {
  zoomWindow(minPoint, maxPoint);
  height_ *= 1.05;
}

void ZcGsView::reset() {
  cx_ = 105.0;
  cy_ = 148.5;
  height_ = 297.0;
  mode_ = k2DOptimized;
}

namespace {

struct ViewRegistration {
  ZcGsView view;
  ViewRegistration() {
    // The lambda holds this, so the object must not move; as a function's static it stays in
    // place.
    zcedRegisterVarProvider(L"VIEWCTR", {[this] {
                                           ads_point c;
                                           view.center(c);
                                           return ZcEdVarValue(ZcEdVarPoint{c[0], c[1], c[2]});
                                         },
                                         {}});
    zcedRegisterVarProvider(L"VIEWSIZE", {[this] { return ZcEdVarValue(view.height()); }, {}});
  }
};

ViewRegistration& registration() {
  static ViewRegistration r;
  return r;
}

// The live variables exist from the start, not only once someone asks for the view.
const bool kRegistered = (registration(), true);

}  // namespace

ZcGsView& zcedCurrentView() { return registration().view; }

ZcGsView* zcgsGetGsView(int viewportNumber, bool createIfNone) {
  if (viewportNumber == zcedVarShort(L"CVPORT") || createIfNone) return &zcedCurrentView();
  return nullptr;
}

bool zcgsSetViewParameters(int, ZcGsView* view) { return view != nullptr; }
