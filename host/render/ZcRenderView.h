// ZcRenderView.h: the mapping from model coordinates to the page — the drawn window fitted into the
// page inside its margin, y pointing down on the page.
#pragma once

#include "host/ge/ZcGePoint3d.h"

class ZcRenderView {
 public:
  // Fits the box [min, max] into a page of width x height with the margin; an empty box is centred.
  ZcRenderView(const ZcGePoint3d& min, const ZcGePoint3d& max, double width, double height, double margin);

  // The page size for a width and a box, keeping the box's proportions (height at least 1).
  static double heightFor(const ZcGePoint3d& min, const ZcGePoint3d& max, double width, double margin);

  double pageX(const ZcGePoint3d& p) const { return m_offsetX + (p.x - m_min.x) * m_scale; }
  double pageY(const ZcGePoint3d& p) const { return m_offsetY - (p.y - m_min.y) * m_scale; }
  double scale() const { return m_scale; }  // page units per drawing unit

 private:
  ZcGePoint3d m_min;
  double m_scale = 1.0;
  double m_offsetX = 0.0, m_offsetY = 0.0;
};
