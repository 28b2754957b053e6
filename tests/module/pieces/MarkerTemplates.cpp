// MarkerTemplates.cpp: the marker symbol drawings, each saved with its preview.
#include "tests/module/pieces/MarkerTemplates.h"

#include <initializer_list>

#include "host/db/ZcDbCircle.h"
#include "host/db/ZcDbDatabase.h"
#include "host/db/ZcDbLine.h"
#include "host/render/ZcRender.h"
#include "tests/module/pieces/TemplateDrawing.h"

namespace {

// Draws the marker symbols from line segments, with a circle added for the hole and the special
// point, each in its own database. A Segment is one line given by its two ends at z 0. Symbols of
// lines alone go through WriteSegments; the other two fill their database themselves with
// AppendSegments and a circle. Both ways end in SaveWithPreview, and an error on the way is
// returned before anything is saved.
struct Segment {
  double x1, y1, x2, y2;
};

Zcad::ErrorStatus SaveWithPreview(ZcDbDatabase& db, const wchar_t* path) {
  // The preview is made before saveAs so that it goes into the file; if it fails, no file is
  // written.
  if (const Zcad::ErrorStatus es = zcrenderUpdateThumbnail(&db); es != Zcad::eOk) return es;
  return db.saveAs(path);
}

Zcad::ErrorStatus AppendSegments(ZcDbDatabase& db, std::initializer_list<Segment> segments) {
  for (const Segment& s : segments) {
    auto* line = new ZcDbLine(ZcGePoint3d(s.x1, s.y1, 0), ZcGePoint3d(s.x2, s.y2, 0));
    if (const Zcad::ErrorStatus es = AppendToTemplate(db, line); es != Zcad::eOk) return es;
  }
  return Zcad::eOk;
}

Zcad::ErrorStatus WriteSegments(const wchar_t* path, std::initializer_list<Segment> segments) {
  ZcDbDatabase db;
  if (const Zcad::ErrorStatus es = AppendSegments(db, segments); es != Zcad::eOk) return es;
  return SaveWithPreview(db, path);
}

}  // namespace

Zcad::ErrorStatus WriteSlitNotchTemplate(const wchar_t* path, double depth) {
  return WriteSegments(path, {{0, 0, 0, depth}});
}

Zcad::ErrorStatus WriteTNotchTemplate(const wchar_t* path, double depth) {
  // At a depth of 6 half is 2, so the bar runs from (-2, 6) to (2, 6) across the stem's far end.
  const double half = depth / 3.0;
  return WriteSegments(path, {{0, 0, 0, depth}, {-half, depth, half, depth}});
}

Zcad::ErrorStatus WriteVNotchTemplate(const wchar_t* path, double depth) {
  const double half = depth / 3.0;
  return WriteSegments(path, {{-half, depth, 0, 0}, {0, 0, half, depth}});
}

Zcad::ErrorStatus WriteHoleTemplate(const wchar_t* path, double diameter) {
  ZcDbDatabase db;
  const double r = diameter / 2.0;
  if (const Zcad::ErrorStatus es = AppendToTemplate(db, new ZcDbCircle(ZcGePoint3d::kOrigin, ZcGeVector3d::kZAxis, r));
      es != Zcad::eOk)
    return es;
  // The cross reaches half a radius beyond the circle: for a diameter of 4 the radius is 2 and the
  // arms end at 3.
  if (const Zcad::ErrorStatus es = AppendSegments(db, {{-r * 1.5, 0, r * 1.5, 0}, {0, -r * 1.5, 0, r * 1.5}});
      es != Zcad::eOk)
    return es;
  return SaveWithPreview(db, path);
}

Zcad::ErrorStatus WriteSpecialPointTemplate(const wchar_t* path, double width) {
  ZcDbDatabase db;
  const double h = width / 2.0;
  if (const Zcad::ErrorStatus es = AppendSegments(db, {{-h, 0, 0, h}, {0, h, h, 0}, {h, 0, 0, -h}, {0, -h, -h, 0}});
      es != Zcad::eOk)
    return es;
  // A tenth of the width is the radius: at a width of 6 the dot is 1.2 across.
  auto* dot = new ZcDbCircle(ZcGePoint3d::kOrigin, ZcGeVector3d::kZAxis, width / 10.0);
  if (const Zcad::ErrorStatus es = AppendToTemplate(db, dot); es != Zcad::eOk) return es;
  return SaveWithPreview(db, path);
}

Zcad::ErrorStatus WriteDartTemplate(const wchar_t* path, double length) {
  // At a length of 8 half is 2: the sides come from (-2, -8) and (2, -8), below the origin, where
  // the notches reach above it.
  const double half = length / 4.0;
  return WriteSegments(path, {{-half, -length, 0, 0}, {0, 0, half, -length}, {0, 0, 0, -length}});
}
