// Kroja_Corner_Join_ExtendOneSeam.cpp: A to the outline, B to the foot from the outline's end, a line between.
#include "construction/Kroja_Corner_Join_ExtendOneSeam.h"

#include "toolkit/CurveFunctions.h"
#include "toolkit/UI_Curve.h"

int Kroja_Corner_Join_ExtendOneSeam::Join() {
  if (const int rc = Validate(); rc != 0) return rc;
  ZcGePoint3d p, q;
  if (const int rc = CornerPoint(first, outline, p); rc != 0) return rc;
  if (const int rc = MakeEndAt(first, p); rc != 0) return rc;
  const ZcGePoint3d end = UI_Curve(outline).NearerEnd(p);
  if (const int rc = FootOnCurve(end, second, q); rc != 0) return rc;
  if (const int rc = MakeEndAt(second, q); rc != 0) return rc;
  return Connect(p, q);
}
