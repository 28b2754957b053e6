// Kroja_Corner_Join_Angle.cpp: A to the outline, then a line square to B, or at the angle to that square.
#include "construction/Kroja_Corner_Join_Angle.h"

#include <cmath>

#include "host/db/ZcDbLine.h"
#include "host/db/ZcDbCurve.h"
#include "toolkit/CurveFunctions.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kSquareTolerance = 0.001;
constexpr double kDirectionLength = 3.0;

// Where B, as it runs, meets the line through p with that direction (the line extended, B not); false when
// it does not.
bool MeetB(const ZcDbObjectId& b, const ZcGePoint3d& p, const ZcGeVector3d& direction, ZcGePoint3d& meet) {
  ZcDbLine ray(p, p + direction);  // never joins the drawing
  ZcGePoint3dArray points;
  {
    ZcDbObjectPointer<ZcDbCurve> curve(b, ZcDb::kForRead);
    if (curve.openStatus() != Zcad::eOk) return false;
    curve->intersectWith(&ray, ZcDb::kExtendArg, points);
  }
  if (points.isEmpty()) return false;
  meet = points[0];
  for (const ZcGePoint3d& point : points)
    if (point.distanceTo(p) < meet.distanceTo(p)) meet = point;
  return true;
}

}  // namespace

int Kroja_Corner_Join_Angle::Join() {
  if (const int rc = Validate(); rc != 0) return rc;
  ZcGePoint3d p, q;
  if (const int rc = CornerPoint(first, outline, p); rc != 0) return rc;
  if (const int rc = MakeEndAt(first, p); rc != 0) return rc;
  if (const int rc = FootOnCurve(p, second, q); rc != 0) return rc;
  if (const int rc = MakeEndAt(second, q); rc != 0) return rc;
  // The turned line must meet B where B runs now: meeting its extension would carry B on beyond the foot and
  // fold the cut line back on itself at an acute corner; then the line turned the other way is taken.
  if (std::fabs(angle - 90) > kSquareTolerance) {
    const double theta = std::atan2(q.y - p.y, q.x - p.x) - kPi / 2 - angle * kPi / 180;
    ZcGeVector3d direction(std::cos(theta) * kDirectionLength, std::sin(theta) * kDirectionLength, 0);
    ZcGePoint3d turned;
    if (!MeetB(second, p, direction, turned) &&
        !MeetB(second, p, direction.rotateBy(kPi / 2, ZcGeVector3d::kZAxis), turned))
      return kCurvesDoNotMeet;
    q = turned;
    if (const int rc = MakeEndAt(second, q); rc != 0) return rc;
  }
  return Connect(p, q);
}
