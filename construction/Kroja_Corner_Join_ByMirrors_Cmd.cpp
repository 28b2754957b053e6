// Kroja_Corner_Join_ByMirrors_Cmd.cpp: the picking of a mirrored corner — the outline and A, both mirror
// images of A shown for the user to point at the one to keep, then B; the images are erased again.
#include "construction/Kroja_Corner_Join_ByMirrors.h"
#include "construction/Kroja_Corner_Join_Cmd.h"
#include "module/LoadText.h"
#include "toolkit/UI_Curve.h"
#include "toolkit/UI_Entity.h"
#include "toolkit/ZWUserInput.h"

namespace {

constexpr int kOutlinePrompt = 40205;
constexpr int kMirroredCutPrompt = 40206;
constexpr int kKeepPrompt = 40207;
constexpr int kSecondCutPrompt = 40208;

// A picked curve, highlighted from its pick until the picking ends.
struct Highlighted {
  UI_Curve curve;
  bool on = false;
  void On() { on = curve.Highlight(true) == 0; }
  ~Highlighted() {
    if (on) curve.Highlight(false);
  }
};

// The two images of A shown while B is picked; erased when the picking ends, however it ends. The one the
// user points nearer to is the one B is made to meet.
struct Previews {
  ~Previews() {
    for (const ZcDbObjectId& id : ids)
      if (id.isValid() && !id.isErased()) UI_Curve(id).Erase();
  }
  // A mirrored about the outline's tangent at the corner, and that image mirrored square to it.
  int Make(const ZcDbObjectId& outline, const ZcDbObjectId& a) {
    ZcGePoint3d& p = corner;
    ZcGePoint3d onOutline;
    if (const int rc = CornerPoint(outline, a, p); rc != 0) return rc;
    ZcGeVector3d tangent;
    UI_Curve curve(outline);
    if (curve.ClosestPoint(p, onOutline) != 0 || curve.TangentAt(onOutline, tangent) != 0) return curve.status;
    if (const int rc = UI_Entity(a).mirror(p, p + tangent, ids[0]); rc != 0) return rc;
    const ZcGeVector3d square(-tangent.y, tangent.x, 0);
    if (const int rc = UI_Entity(ids[0]).mirror(p, p + square, ids[1]); rc != 0) return rc;
    for (const ZcDbObjectId& id : ids) UI_Curve(id).Highlight(true);
    return 0;
  }
  void HideFartherFrom(const ZcGePoint3d& point) {
    const double d0 = UI_Curve(ids[0]).DistanceTo(point), d1 = UI_Curve(ids[1]).DistanceTo(point);
    kept = d0 > d1 ? 1 : 0;
    UI_Curve(ids[1 - kept]).Hide();
  }
  // The join's mirror choice that ends B on the kept image: 1 when B (extended) meets the kept image
  // (extended) no nearer to the outline's far vertex than it meets the other (1 when both meet at one point), else 0.
  int ChoiceFor(const ZcDbObjectId& b, const ZcDbObjectId& outline) const {
    ZcGePoint3dArray vertices;
    UI_Entity(outline).collectPoints(vertices);
    if (vertices.isEmpty()) return 1;
    ZcGePoint3d far = vertices[0];
    for (const ZcGePoint3d& v : vertices)
      if (v.distanceTo(corner) > far.distanceTo(corner)) far = v;
    double distance[2];
    for (int i = 0; i < 2; ++i) {
      ZcGePoint3dArray points;
      UI_Entity(b).intersectWith(ids[i], ZcDb::kExtendBoth, points);
      if (points.isEmpty()) return 1;
      distance[i] = points[0].distanceTo(far);
    }
    return distance[kept] >= distance[1 - kept] ? 1 : 0;
  }

  ZcDbObjectId ids[2];
  ZcGePoint3d corner;
  int kept = 0;
};

}  // namespace

int Kroja_Corner_Join_ByMirrors_Cmd::Pick() {
  Highlighted outline, a;
  if (!outline.curve.Pick(LoadText(kOutlinePrompt))) return RTCAN;
  outline.On();
  if (!a.curve.Pick(LoadText(kMirroredCutPrompt))) return RTCAN;
  a.On();
  join->outline = outline.curve.GetId();
  join->first = a.curve.GetId();
  Previews previews;
  if (const int rc = previews.Make(join->outline, join->first); rc != 0) return rc;
  RegenDrawing();
  ZcGePoint3d keep;
  if (GetPoint(nullptr, LoadText(kKeepPrompt), /*toWorld=*/true, keep) != RTNORM) return RTCAN;
  previews.HideFartherFrom(keep);
  UI_Curve b;
  if (!b.Pick(LoadText(kSecondCutPrompt))) return RTCAN;
  join->second = b.GetId();
  static_cast<Kroja_Corner_Join_ByMirrors&>(*join).mirrorChoice = previews.ChoiceFor(join->second, join->outline);
  return 0;
}
