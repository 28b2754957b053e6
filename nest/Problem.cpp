// A request made ready for the search: every copy as an item, every allowed turn of a piece as a prepared form.
// Forms carry the search outline (grown by half the gap, simplified outwards), its box and its poles.
#include "nest/Problem.h"

#include "nest/ClipperBridge.h"
#include "nest/Simplify.h"

namespace kroja::nest {
namespace {

Ring SearchOutline(const Ring& outline, double halfGap, const SimplifyOptions& options) {
  Ring ring = outline;
  if (halfGap > 0) {
    Box box = BoundsOf(ring);
    ring = IntegerFrame(std::max(box.width(), box.height()) + 2 * halfGap).Offset(ring, halfGap);
  }
  return SimplifiedOutward(ring, options.areaBudget, options.maxVertices);
}

std::vector<Pole> PolesOrFallback(const Ring& ring) {
  // More and smaller poles help thin pieces, but cost every other piece more than they gain: a piece gets more
  // than the usual number only while its poles still cover little of it.
  constexpr size_t usual = 14, most = kMostPoles;
  constexpr double cover = 0.6;
  std::vector<Pole> poles = PolesOf(ring, most, 0.1, 1.0);
  double area = std::abs(SignedArea(ring)), covered = 0;
  for (size_t k = 0; k < poles.size(); ++k) {
    if (k >= usual && covered >= cover * area) {
      poles.resize(k);
      break;
    }
    covered += M_PI * poles[k].radius * poles[k].radius;
  }
  if (poles.empty()) {
    Box box = BoundsOf(ring);
    poles.push_back({{(box.minX + box.maxX) / 2, (box.minY + box.maxY) / 2}, 1e-9 * std::max(box.width(), 1.0)});
  }
  return poles;
}

Form Turned(const Ring& ring, const std::vector<Pole>& poles, double degrees) {
  std::vector<Pole> turned;
  for (const Pole& pole : poles) turned.push_back({Rotated({pole.centre}, degrees)[0], pole.radius});
  return PreparedForm(Rotated(ring, degrees), std::move(turned), degrees);
}

// Turns in which the search outline is taller than the strip could never be placed.
void DropFormsTooWide(Kind& kind, double width) {
  std::vector<Form> fitting;
  for (const Form& form : kind.forms)
    if (form.box.height() <= width * (1 + 1e-12)) fitting.push_back(form);
  if (!fitting.empty()) kind.forms = std::move(fitting);
}

Kind MakeKind(const Piece& piece, int index, bool mirrored, double halfGap, const SimplifyOptions& options) {
  Ring outline = Normalised(piece.outline);
  if (mirrored) outline = MirroredX(outline);
  Kind kind{index, mirrored, std::abs(SignedArea(outline)), {}};
  Ring search = SearchOutline(outline, halfGap, options);
  std::vector<Pole> poles = PolesOrFallback(search);
  for (double degrees : piece.rotations) kind.forms.push_back(Turned(search, poles, degrees));
  return kind;
}

}  // namespace

Form PreparedForm(Ring ring, std::vector<Pole> poles, double rotation) {
  Form form;
  form.ring = std::move(ring);
  form.box = BoundsOf(form.ring);
  form.alongX = form.ring;
  std::sort(form.alongX.begin(), form.alongX.end(), [](Point a, Point b) { return a.x < b.x; });
  form.centre = {(form.box.minX + form.box.maxX) / 2, (form.box.minY + form.box.maxY) / 2};
  double far2 = 0;
  for (const Point& p : form.ring) far2 = std::max(far2, Dist2(p, form.centre));
  // Generous room: a pair whose circles miss each other is settled without a look at the rings.
  form.reach = std::sqrt(far2) * (1 + 1e-9) + 1e-12 * std::max(form.box.width(), form.box.height());
  form.poles = std::move(poles);
  form.poleArrays = ArraysOf(form.poles);
  size_t few = std::min(kLargestPoles, form.poles.size());
  Box around{INFINITY, INFINITY, -INFINITY, -INFINITY};
  for (size_t k = 0; k < few; ++k) {
    const Pole& pole = form.poles[k];
    around = {std::min(around.minX, pole.centre.x), std::min(around.minY, pole.centre.y),
              std::max(around.maxX, pole.centre.x), std::max(around.maxY, pole.centre.y)};
  }
  form.largestCentre = {(around.minX + around.maxX) / 2, (around.minY + around.maxY) / 2};
  double farthest = 0;
  for (size_t k = 0; k < few; ++k)
    farthest = std::max(farthest, std::sqrt(Dist2(form.poles[k].centre, form.largestCentre)) + form.poles[k].radius);
  form.largestReach = farthest * (1 + 1e-9) + 1e-12 * std::max(form.box.width(), form.box.height());
  form.slabs = Slabs(form.ring);
  form.area = std::abs(SignedArea(form.ring));
  form.rotation = rotation;
  return form;
}

Problem MakeProblem(const NestRequest& request, const SimplifyOptions& simplify) {
  Problem problem;
  problem.width = request.stripWidth;
  problem.margin = request.gap / 2;
  double halfGap = request.gap / 2;
  for (size_t p = 0; p < request.pieces.size(); ++p) {
    const Piece& piece = request.pieces[p];
    int plain = piece.quantity - piece.mirroredQuantity;
    for (bool mirrored : {false, true}) {
      int copies = mirrored ? piece.mirroredQuantity : plain;
      if (copies <= 0) continue;
      problem.kinds.push_back(MakeKind(piece, int(p), mirrored, halfGap, simplify));
      DropFormsTooWide(problem.kinds.back(), request.stripWidth);
      for (int c = 0; c < copies; ++c)
        problem.items.push_back({int(problem.kinds.size() - 1), mirrored ? plain + c : c, false, {}});
      problem.pieceArea += copies * problem.kinds.back().area;
    }
  }
  problem.movableCount = problem.items.size();
  for (const Obstacle& obstacle : request.obstacles) {
    Piece asPiece{"", obstacle.outline, 1, 0, {0.0}};
    problem.kinds.push_back(MakeKind(asPiece, -1, false, halfGap, {0, size_t(-1)}));
    problem.items.push_back({int(problem.kinds.size() - 1), 0, true, {0, 0}});
  }
  double radii = 0;
  for (const Kind& kind : problem.kinds) radii += kind.forms[0].poles[0].radius;
  problem.proxyEpsilon = 0.01 * radii / std::max<size_t>(problem.kinds.size(), 1);
  problem.tolerance = 1e-8 * request.stripWidth;
  return problem;
}

}  // namespace kroja::nest
