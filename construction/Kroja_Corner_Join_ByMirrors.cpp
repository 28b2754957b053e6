// Kroja_Corner_Join_ByMirrors.cpp: A to the outline, B to A's mirror image, a line between their ends. The
// images are never added to the drawing.
#include "construction/Kroja_Corner_Join_ByMirrors.h"

#include <limits>
#include <memory>

#include "host/db/ZcDbCurve.h"
#include "host/ge/ZcGeMatrix3d.h"
#include "toolkit/CurveFunctions.h"
#include "toolkit/UI_Curve.h"
#include "toolkit/UI_Entity.h"

namespace {

// Of the points, the one nearest to (or, with farthest, farthest from) the target; the first of equals.
bool Choose(const ZcGePoint3dArray& points, const ZcGePoint3d& target, bool farthest, ZcGePoint3d& chosen) {
  if (points.isEmpty()) return false;
  chosen = points[0];
  for (const ZcGePoint3d& p : points) {
    const double d = p.distanceTo(target), best = chosen.distanceTo(target);
    if (farthest ? d > best : d < best) chosen = p;
  }
  return true;
}

// Where B, extended, meets the image, extended: of several, the point nearest to `near`.
bool MeetImage(const ZcDbObjectId& b, const ZcDbCurve& image, const ZcGePoint3d& near, ZcGePoint3d& meet) {
  ZcGePoint3dArray points;
  ZcDbObjectPointer<ZcDbCurve> curve(b, ZcDb::kForRead);
  if (curve.openStatus() != Zcad::eOk) return false;
  curve->intersectWith(&image, ZcDb::kExtendBoth, points);
  return Choose(points, near, /*farthest=*/false, meet);
}

// The outline's crossing with A (both extended) nearest to the outline's first vertex; the corner point of
// the two when the host finds no crossing (a spline's end tangent stands in for its extension there).
int OutlineCrossing(const ZcDbObjectId& outline, const ZcDbObjectId& a, const ZcGePoint3d& firstVertex,
                    ZcGePoint3d& p) {
  ZcGePoint3dArray crossings;
  UI_Entity(outline).intersectWith(a, ZcDb::kExtendBoth, crossings);
  if (Choose(crossings, firstVertex, /*farthest=*/false, p)) return 0;
  return CornerPoint(outline, a, p);
}

}  // namespace

std::unique_ptr<ZcDbCurve> MirroredCopy(const ZcDbCurve& curve, const ZcGePoint3d& a, const ZcGePoint3d& b) {
  std::unique_ptr<ZcDbCurve> copy(ZcDbCurve::cast(curve.clone()));
  if (copy) copy->transformBy(ZcGeMatrix3d::mirroringInLine(a, b));
  return copy;
}

int Kroja_Corner_Join_ByMirrors::Join() {
  if (!outline.isValid() || !first.isValid() || !second.isValid()) return kInvalidCurves;
  ZcGePoint3dArray vertices;
  if (UI_Entity(outline).collectPoints(vertices) != 0 || vertices.isEmpty()) return kInvalidCurves;
  ZcGePoint3d p;
  if (const int rc = OutlineCrossing(outline, first, vertices[0], p); rc != 0) return rc;
  if (const int rc = MakeEndAt(first, p); rc != 0) return rc;
  ZcGePoint3d nearVertex, farVertex;
  Choose(vertices, p, /*farthest=*/false, nearVertex);
  Choose(vertices, p, /*farthest=*/true, farVertex);
  ZcGePoint3d onOutline;
  ZcGeVector3d normal;
  if (const int rc = UI_Curve(outline).NormalAt(p, onOutline, normal); rc != 0) return rc;
  std::unique_ptr<ZcDbCurve> image1, image2;
  {
    ZcDbObjectPointer<ZcDbCurve> a(first, ZcDb::kForRead);
    if (a.openStatus() != Zcad::eOk) return kInvalidCurves;
    // Mirrored about the outline where it leaves the corner, then square to the outline through the corner.
    image1 = MirroredCopy(*a.get(), p, nearVertex);
  }
  if (!image1) return kInvalidCurves;
  image2 = MirroredCopy(*image1, p, p + normal);
  ZcGePoint3dArray meets;
  ZcGePoint3d meet;
  if (MeetImage(second, *image1, nearVertex, meet)) meets.append(meet);
  if (image2 && MeetImage(second, *image2, nearVertex, meet)) meets.append(meet);
  ZcGePoint3d q;
  if (!Choose(meets, farVertex, /*farthest=*/mirrorChoice == 1, q)) return kCurvesDoNotMeet;
  if (const int rc = MakeEndAt(second, q); rc != 0) return rc;
  return Connect(p, q);
}
