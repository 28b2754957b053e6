// ZcRenderPreview.cpp: the coarse drawing pass for small pictures such as the thumbnail. It costs about one
// box per entity: what lies outside the page is skipped, what is smaller than a pixel becomes one dot
// (drawn once per pixel and colour), and curves are drawn from their records, so that no kernel curve is
// built and kept by the entities.
#include <cmath>

#include "host/db/ZcDbBlockTableRecord.h"
#include "host/db/ZcDbCurve.h"
#include "host/db/ZcDbDatabase.h"
#include "host/db/ZcDbEntity.h"
#include "host/render/ZcRenderPainter.h"

namespace {

constexpr std::uint32_t kNoDot = 0xFFFFFFFFu;
constexpr int kPreviewStepsPerTurn = 64;

std::uint32_t packed(const ZcRenderRgb& c) {
  auto byte = [](double v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); };
  return byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
}

}  // namespace

void ZcRenderPainter::drawModelSpacePreview(int width, int height) {
  ZcDbObjectIdArray ids;
  {
    ZcDbObjectPointer<ZcDbBlockTableRecord> space(m_db->modelSpaceId(), ZcDb::kForRead);
    if (!space) return;
    ids = space->entityIds();
  }
  std::vector<std::uint32_t> dotted(static_cast<size_t>(std::max(width, 1)) * std::max(height, 1), kNoDot);
  for (int i = 0; i < ids.length(); ++i) {
    ZcDbObjectPointer<ZcDbEntity> entity(ids[i], ZcDb::kForRead);
    if (entity) drawPreviewEntity(entity.get(), dotted, width, height);
  }
}

void ZcRenderPainter::drawPreviewEntity(const ZcDbEntity* entity, std::vector<std::uint32_t>& dotted, int width,
                                        int height) {
  if (entity->isErased() || entity->visibility() == ZcDb::kInvisible) return;
  if (!m_options.transients && entity->objectId().isTransient()) return;
  if (!layerInfo(entity->layer()).shown) return;
  ZcDbExtents ext;
  if (entity->getRoughExtents(ext) == Zcad::eOk && ext.isValid()) {
    const double x0 = m_view.pageX(ext.minPoint()), x1 = m_view.pageX(ext.maxPoint());
    const double y0 = m_view.pageY(ext.maxPoint()), y1 = m_view.pageY(ext.minPoint());
    if (x1 < 0 || y1 < 0 || x0 > width || y0 > height) return;
    if (x1 - x0 < 1.0 && y1 - y0 < 1.0) {
      const int px = static_cast<int>(std::floor((x0 + x1) / 2)), py = static_cast<int>(std::floor((y0 + y1) / 2));
      if (px < 0 || py < 0 || px >= width || py >= height) return;
      const ZcRenderRgb colour = colourOf(entity, nullptr);
      std::uint32_t& seen = dotted[static_cast<size_t>(py) * width + px];
      if (seen == packed(colour)) return;
      seen = packed(colour);
      cairo_rectangle(m_cr, px, py, 1, 1);
      setColour(colour);
      cairo_fill(m_cr);
      return;
    }
  }
  if (const auto* curve = ZcDbCurve::cast(entity)) {
    std::vector<ZcGePoint3d> points;
    if (zcgeCurveDataPoints(curve->curveData(), kPreviewStepsPerTurn, points) == Zcad::eOk)
      return strokePoints(points, colourOf(entity, nullptr), /*closed=*/false);
  }
  drawEntity(entity, nullptr, 0);
}
