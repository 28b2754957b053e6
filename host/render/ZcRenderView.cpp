// ZcRenderView.cpp: fitting the drawn window into the page.
// The scale is the same on both axes so circles stay round.
#include "host/render/ZcRenderView.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kTiny = 1e-9;
}

ZcRenderView::ZcRenderView(const ZcGePoint3d& min, const ZcGePoint3d& max, double width, double height,
                           double margin)
    : m_min(min) {
  const double dx = std::max(max.x - min.x, kTiny), dy = std::max(max.y - min.y, kTiny);
  const double usableW = std::max(width - 2 * margin, 1.0), usableH = std::max(height - 2 * margin, 1.0);
  m_scale = std::min(usableW / dx, usableH / dy);
  // Centre the drawn box on the page.
  m_offsetX = (width - dx * m_scale) / 2;
  m_offsetY = height - (height - dy * m_scale) / 2;
}

double ZcRenderView::heightFor(const ZcGePoint3d& min, const ZcGePoint3d& max, double width, double margin) {
  const double dx = max.x - min.x, dy = max.y - min.y;
  if (dx <= kTiny || dy <= kTiny) return std::max(1.0, std::round(width * 0.75));
  const double usable = std::max(width - 2 * margin, 1.0);
  return std::max(1.0, std::round(usable * dy / dx + 2 * margin));
}
