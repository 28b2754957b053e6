// ZcRenderPainter.h: draws entities onto a cairo context — colours from the indexed palette by layer and
// block, curves, polylines with bulges, texts and attributes, block references, regions filled lightly.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "host/db/ZcDbObjectId.h"
#include "host/render/ZcRender.h"
#include "host/render/ZcRenderView.h"

class ZcDbEntity;
class ZcDbCurve;
class ZcDbPolyline;
class ZcDbText;
class ZcDbMText;

struct ZcRenderRgb {
  double r = 0, g = 0, b = 0;
};

class ZcRenderPainter {
 public:
  ZcRenderPainter(cairo_t* cr, ZcDbDatabase* db, const ZcRenderView& view, const ZcRenderOptions& options);

  // Draws the entities of the model space (erased ones, invisible ones and those on layers that are off or
  // frozen are left out).
  void drawModelSpace();
  // The coarse pass of ZcRenderOptions::preview onto a page of width x height pixels.
  void drawModelSpacePreview(int width, int height);
  // Draws one entity; byBlock is the colour of the reference it belongs to (nullptr at the top level).
  void drawEntity(const ZcDbEntity* entity, const ZcRenderRgb* byBlock, int depth);

 private:
  struct LayerInfo {
    bool shown = true;
    ZcRenderRgb colour;
  };
  const LayerInfo& layerInfo(const std::wstring& name);
  ZcRenderRgb paletteColour(int index) const;
  ZcRenderRgb colourOf(const ZcDbEntity* entity, const ZcRenderRgb* byBlock);

  void strokePoints(const std::vector<ZcGePoint3d>& points, const ZcRenderRgb& colour, bool closed);
  void drawCurve(const ZcDbCurve* curve, const ZcRenderRgb& colour);
  void drawText(const ZcDbText* text, const ZcRenderRgb& colour);
  void drawMText(const ZcDbMText* text, const ZcRenderRgb& colour);
  void drawTextAt(const std::wstring& text, const ZcGePoint3d& anchor, double height, double rotation,
                  double widthFactor, double alignX, int vertMode, const ZcRenderRgb& colour);
  void drawBlockReference(const ZcDbEntity* ref, const ZcRenderRgb& colour, int depth);
  void drawRegion(const ZcDbEntity* region, const ZcRenderRgb& colour);
  void drawDot(const ZcGePoint3d& p, const ZcRenderRgb& colour);
  bool drawExploded(const ZcDbEntity* entity, const ZcRenderRgb& colour, int depth);

  std::vector<ZcGePoint3d> curvePoints(const ZcDbCurve* curve) const;
  // The preview's one entity: a dot under a pixel (once per pixel and colour), a curve from its record.
  void drawPreviewEntity(const ZcDbEntity* entity, std::vector<std::uint32_t>& dotted, int width, int height);
  void setColour(const ZcRenderRgb& c, double alpha = 1.0);

  cairo_t* m_cr;
  ZcDbDatabase* m_db;
  ZcRenderView m_view;
  ZcRenderOptions m_options;
  std::map<std::wstring, LayerInfo> m_layers;
};

// Polyline points of a polyline with bulges, each arc segment sampled at a step of at most `step` radians.
std::vector<ZcGePoint3d> zcrenderPolylinePoints(const ZcDbPolyline* polyline, double step);
