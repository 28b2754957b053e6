// ZcGeRegion.cpp: planar regions: made from closed loops of curves, combined by booleans, measured, exploded.
// Booleans fuse the faces and then merge coplanar faces and collinear edges into one outline.
#include <BRepAlgoAPI_Common.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepBndLib.hxx>
#include <BRep_Builder.hxx>
#include <Bnd_Box.hxx>
#include <ShapeUpgrade_UnifySameDomain.hxx>
#include <Standard_Failure.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>

#include "host/ge/ZcGeCurve.h"
#include "host/ge/ZcGeRegionImpl.h"

namespace {

// Keeps each region as a compound of flat faces in the plane z = 0, with its elevation held apart
// in impl_->z. Curve records become edges, edges become faces, and faces are turned back into
// loops of records when something has to be stored, exploded, measured along its boundary or
// transformed. Booleans work on the faces directly and store a fresh compound. Failures stay in
// impl_->status, which the measuring and editing methods test before they touch the shape.
TopoDS_Compound compoundOf(const std::vector<TopoDS_Face>& faces) {
  BRep_Builder b;
  TopoDS_Compound c;
  b.MakeCompound(c);
  for (const TopoDS_Face& f : faces) b.Add(c, f);
  return c;
}

// A null shape gives an empty list, so callers treat a region never filled and one emptied by a
// boolean alike.
std::vector<TopoDS_Face> facesOf(const TopoDS_Shape& s) {
  std::vector<TopoDS_Face> out;
  if (s.IsNull()) return out;
  for (TopExp_Explorer ex(s, TopAbs_FACE); ex.More(); ex.Next()) out.push_back(TopoDS::Face(ex.Current()));
  return out;
}

}  // namespace

ZcGeRegion::ZcGeRegion() : impl_(std::make_unique<Impl>()) {}

// One bad record fails the whole region, unlike createFromCurves, which skips it. No loops at all
// is valid and leaves an empty region with status eOk.
ZcGeRegion::ZcGeRegion(const ZcGeRegionData& data) : impl_(std::make_unique<Impl>()) {
  std::vector<TopoDS_Edge> edges;
  bool first = true;
  for (const ZcGeRegionLoop& loop : data.loops)
    for (const ZcGeCurveData& c : loop.curves) {
      double z = 0.0;
      if (!zcge::edgesOf(c, edges, &z)) {
        impl_->status = Zcad::eInvalidInput;
        return;
      }
      // The first curve sets the elevation for the whole region.
      if (first) impl_->z = z, first = false;
    }
  if (edges.empty()) return;
  std::vector<TopoDS_Face> faces;
  try {
    // With nested squares of side 10, 6 and 2, the area between 6 and 2 fills a hole and is
    // dropped, leaving faces of 100 - 36 = 64 and 4.
    impl_->status = zcge::facesFromEdges(edges, /*shared=*/false, faces, /*dropHoleFillers=*/true);
  } catch (const Standard_Failure&) {
    impl_->status = Zcad::eGeneralModelingFailure;
  }
  if (impl_->status == Zcad::eOk) impl_->shape = compoundOf(faces);
}

// A moved-from region copies as an empty one.
ZcGeRegion::ZcGeRegion(const ZcGeRegion& other)
    : impl_(other.impl_ ? std::make_unique<Impl>(*other.impl_) : std::make_unique<Impl>()) {}
// The new Impl is complete before the old one is released. Copies may share the underlying Open
// CASCADE geometry, since edits here assign a new shape to impl_->shape.
ZcGeRegion& ZcGeRegion::operator=(const ZcGeRegion& other) {
  if (this != &other) impl_ = other.impl_ ? std::make_unique<Impl>(*other.impl_) : std::make_unique<Impl>();
  return *this;
}
ZcGeRegion::ZcGeRegion(ZcGeRegion&&) noexcept = default;
ZcGeRegion& ZcGeRegion::operator=(ZcGeRegion&&) noexcept = default;
// Defined here because unique_ptr needs the complete Impl to delete it.
ZcGeRegion::~ZcGeRegion() = default;

// New regions are appended; what the caller already had in the vector stays. Each takes the
// elevation of the first record that makes a curve.
Zcad::ErrorStatus ZcGeRegion::createFromCurves(const std::vector<ZcGeCurveData>& curves,
                                               std::vector<ZcGeRegion>& regions) {
  // Records that make no curve are passed over like any curve that closes no loop.
  std::vector<TopoDS_Edge> edges;
  double z = 0.0;
  bool first = true;
  for (const ZcGeCurveData& c : curves) {
    double cz = 0.0;
    if (zcge::edgesOf(c, edges, &cz) && first) z = cz, first = false;
  }
  if (edges.empty()) return Zcad::eInvalidInput;
  std::vector<TopoDS_Face> faces;
  try {
    if (auto es = zcge::facesFromEdges(edges, /*shared=*/false, faces, /*dropHoleFillers=*/true);
        es != Zcad::eOk)
      return es;
  } catch (const Standard_Failure&) {
    return Zcad::eGeneralModelingFailure;
  }
  for (const TopoDS_Face& f : faces) {
    ZcGeRegion r;
    r.impl_->shape = compoundOf({f});
    r.impl_->z = z;
    regions.push_back(std::move(r));
  }
  return Zcad::eOk;
}

// A moved-from region has no Impl and reports eNullObjectPointer, so testing status() first also
// guards the dereferences that follow it.
Zcad::ErrorStatus ZcGeRegion::status() const { return impl_ ? impl_->status : Zcad::eNullObjectPointer; }

bool ZcGeRegion::isNull() const { return !impl_ || facesOf(impl_->shape).empty(); }

ZcGeRegionData ZcGeRegion::data() const {
  ZcGeRegionData d;
  if (!impl_) return d;
  for (const TopoDS_Face& f : facesOf(impl_->shape)) zcge::loopsOfFace(f, impl_->z, d.loops);
  return d;
}

// Status is tested before emptiness, because a failed region has no faces either and would
// otherwise pass for an empty operand. On failure the shape is left as it was.
Zcad::ErrorStatus ZcGeRegion::booleanOper(ZcGe::BoolOperType op, const ZcGeRegion& other) {
  if (status() != Zcad::eOk) return status();
  if (other.status() != Zcad::eOk) return other.status();
  // Uniting with or subtracting nothing changes nothing; intersecting with nothing leaves nothing.
  if (other.isNull()) {
    if (op == ZcGe::kBoolIntersect) impl_->shape.Nullify();
    return Zcad::eOk;
  }
  // Only a union can give an empty region faces.
  if (isNull()) {
    if (op == ZcGe::kBoolUnite) impl_->shape = other.impl_->shape;
    return Zcad::eOk;
  }
  try {
    TopoDS_Shape result;
    const TopoDS_Shape& a = impl_->shape;
    const TopoDS_Shape& b = other.impl_->shape;
    bool done = false;
    // For 4 x 4 squares spanning x 0 to 4 and 2 to 6, the union covers 24, the intersection 8 and
    // the cut 8.
    if (op == ZcGe::kBoolUnite) {
      BRepAlgoAPI_Fuse f(a, b);
      done = f.IsDone(), result = f.Shape();
    } else if (op == ZcGe::kBoolIntersect) {
      BRepAlgoAPI_Common f(a, b);
      done = f.IsDone(), result = f.Shape();
    } else {
      BRepAlgoAPI_Cut f(a, b);
      done = f.IsDone(), result = f.Shape();
    }
    if (!done) return Zcad::eGeneralModelingFailure;
    ShapeUpgrade_UnifySameDomain unify(result, /*UnifyEdges=*/Standard_True, /*UnifyFaces=*/Standard_True,
                                       /*ConcatBSplines=*/Standard_False);
    unify.Build();
    // Rewrapping the faces keeps the shape a plain compound. If none remain, it is empty and
    // isNull() turns true.
    impl_->shape = compoundOf(facesOf(unify.Shape()));
  } catch (const Standard_Failure&) {
    return Zcad::eGeneralModelingFailure;
  }
  return Zcad::eOk;
}

Zcad::ErrorStatus ZcGeRegion::getArea(double& area) const {
  if (status() != Zcad::eOk) return status();
  // Green's theorem over the loops on the curves' own arc-length tables: exact to the quadrature, where the
  // surface rule of the modeller is off by parts per thousand on spline boundaries.
  // Every boundary edge in its orientation within the face, so holes subtract themselves.
  area = 0.0;
  for (const TopoDS_Face& f : facesOf(impl_->shape)) {
    double signedArea = 0.0;
    for (TopExp_Explorer ex(f, TopAbs_EDGE); ex.More(); ex.Next()) {
      const TopoDS_Edge& e = TopoDS::Edge(ex.Current());
      // Such edges do not bound the face, so they must not add to the integral.
      if (e.Orientation() == TopAbs_INTERNAL || e.Orientation() == TopAbs_EXTERNAL) continue;
      signedArea += zcge::signedAreaUnder(zcge::curveOfEdge(e, 0.0));
    }
    // The absolute value is taken per face, after its holes have cancelled: a 4 x 4 square with a
    // 1 x 1 hole gives 16 - 1 = 15.
    area += std::fabs(signedArea);
  }
  return Zcad::eOk;
}

// Hole boundaries count too: that same square gives 16 + 4 = 20.
Zcad::ErrorStatus ZcGeRegion::getPerimeter(double& perimeter) const {
  if (status() != Zcad::eOk) return status();
  perimeter = 0.0;
  std::vector<ZcGeCurveData> curves;
  explode(curves);
  for (const ZcGeCurveData& c : curves) perimeter += ZcGeCurve(c).length();
  return Zcad::eOk;
}

// Appends to curves without clearing it.
Zcad::ErrorStatus ZcGeRegion::explode(std::vector<ZcGeCurveData>& curves) const {
  if (status() != Zcad::eOk) return status();
  for (const ZcGeRegionLoop& loop : data().loops)
    curves.insert(curves.end(), loop.curves.begin(), loop.curves.end());
  return Zcad::eOk;
}

Zcad::ErrorStatus ZcGeRegion::getGeomExtents(ZcGeExtents3d& extents) const {
  if (status() != Zcad::eOk) return status();
  // Bnd_Box::Get raises an exception on a void box, so an empty region must leave here.
  if (isNull()) return Zcad::eInvalidInput;
  Bnd_Box box;
  BRepBndLib::AddOptimal(impl_->shape, box, /*useTriangulation=*/Standard_False);
  double x0, y0, z0, x1, y1, z1;
  box.Get(x0, y0, z0, x1, y1, z1);
  // The faces lie at z = 0, so the box's own z range is dropped for the stored elevation.
  extents = ZcGeExtents3d({x0, y0, impl_->z}, {x1, y1, impl_->z});
  return Zcad::eOk;
}

Zcad::ErrorStatus ZcGeRegion::transformBy(const ZcGeMatrix3d& m) {
  if (status() != Zcad::eOk) return status();
  // Move every boundary curve and rebuild, so the faces stay level and counterclockwise.
  ZcGeRegionData moved;
  for (const ZcGeRegionLoop& loop : data().loops) {
    ZcGeRegionLoop l;
    l.isHole = loop.isHole;
    for (const ZcGeCurveData& c : loop.curves) {
      ZcGeCurveData t;
      if (auto es = ZcGeCurve(c).transformBy(m, t); es != Zcad::eOk) return es;
      l.curves.push_back(t);
    }
    moved.loops.push_back(std::move(l));
  }
  // The constructor finds holes and elevation anew from the moved curves. This region is replaced
  // only once that succeeds, so an error leaves it unchanged.
  ZcGeRegion rebuilt(moved);
  if (rebuilt.status() != Zcad::eOk) return rebuilt.status();
  *this = std::move(rebuilt);
  return Zcad::eOk;
}

// Tests x and y only; p.z is not read. A point inside a hole is outside the face, unless an island
// there holds it.
bool ZcGeRegion::contains(const ZcGePoint3d& p) const {
  if (status() != Zcad::eOk) return false;
  for (const TopoDS_Face& f : facesOf(impl_->shape))
    if (zcge::faceHolds(f, p.x, p.y)) return true;
  return false;
}
