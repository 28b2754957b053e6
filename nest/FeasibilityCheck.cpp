// An independent check of a nesting result: every copy placed once, in an allowed rotation, inside the strip,
// and no two outlines overlapping by more than a tolerance. It shares nothing with the search's collision code.
#include "nest/FeasibilityCheck.h"

#include "nest/ClipperBridge.h"

#include <map>

namespace kroja::nest {
namespace {

// Falls back to the index when the id is empty, so an unnamed piece at index 3 reads "piece 3".
// The index is not checked here: callers must have ruled out a bad one.
std::string Name(const NestRequest& request, int piece) {
  const std::string& id = request.pieces[piece].id;
  return "piece " + (id.empty() ? std::to_string(piece) : id);
}

// Tallies each (piece, copy) pair while walking the placements, then looks up every pair the
// request calls for, so duplicates and gaps both show.
void CheckCopies(const NestRequest& request, const NestResult& result, std::vector<std::string>& faults) {
  std::map<std::pair<int, int>, int> seen;
  for (const Placement& p : result.placements) {
    if (p.piece < 0 || size_t(p.piece) >= request.pieces.size()) {
      faults.push_back("a placement names no piece");
      // The lines below index the request's pieces by this number, so a bad one must go no
      // further.
      continue;
    }
    const Piece& piece = request.pieces[p.piece];
    if (p.copy < 0 || p.copy >= piece.quantity) faults.push_back(Name(request, p.piece) + ": copy out of range");
    // The mirrored copies are the last ones: with quantity 5 and 2 mirrored, copies 3 and 4 must
    // be mirrored and 0 to 2 must not.
    if (p.mirrored != (p.copy >= piece.quantity - piece.mirroredQuantity))
      faults.push_back(Name(request, p.piece) + ": copy " + std::to_string(p.copy) + " mirrored wrongly");
    if (std::find(piece.rotations.begin(), piece.rotations.end(), p.rotation) == piece.rotations.end())
      faults.push_back(Name(request, p.piece) + ": rotation " + std::to_string(p.rotation) + " not allowed");
    if (++seen[{p.piece, p.copy}] > 1) faults.push_back(Name(request, p.piece) + ": a copy is placed twice");
  }
  for (size_t i = 0; i < request.pieces.size(); ++i)
    for (int c = 0; c < request.pieces[i].quantity; ++c)
      if (!seen.count({int(i), c})) faults.push_back(Name(request, int(i)) + ": copy " + std::to_string(c) + " missing");
}

// Relies on outlines[k] belonging to placements[k]; an outline is reported once, at its first
// point outside.
void CheckBounds(const NestRequest& request, const NestResult& result, const std::vector<Ring>& outlines,
                 double slack, std::vector<std::string>& faults) {
  double lo = request.gap - slack, top = request.stripWidth - request.gap + slack;
  double right = result.stripLength - request.gap + slack;
  for (size_t k = 0; k < outlines.size(); ++k)
    for (const Point& p : outlines[k])
      if (p.x < lo || p.y < lo || p.y > top || p.x > right) {
        faults.push_back(Name(request, result.placements[k].piece) + ": outside the strip");
        break;
      }
}

}  // namespace

// The order matters: mirroring comes before the rotation, and the shift last, so x and y are not
// themselves turned.
Ring PlacedOutline(const Piece& piece, const Placement& placement) {
  Ring ring = Normalised(piece.outline);
  if (placement.mirrored) ring = MirroredX(ring);
  return Translated(Rotated(ring, placement.rotation), placement.x, placement.y);
}

std::vector<std::string> FeasibilityFaults(const NestRequest& request, const NestResult& result, double tolerance) {
  std::vector<std::string> faults;
  CheckCopies(request, result, faults);
  // The steps below index pieces by placement without checking, which is sound only once the
  // copies are in order.
  if (!faults.empty()) return faults;
  double slack = tolerance * request.stripWidth;
  std::vector<Ring> outlines;
  for (const Placement& p : result.placements) outlines.push_back(PlacedOutline(request.pieces[p.piece], p));
  CheckBounds(request, result, outlines, slack, faults);
  // Each outline grows by half the gap less half the slack: those that still overlap break the gap.
  IntegerFrame frame(std::max(result.stripLength, request.stripWidth) * 2);
  std::vector<Ring> grown, boxesOnly;
  std::vector<Box> boxes;
  // With gap 5 and slack 0.001 each outline grows by 2.4995, so a pair may come as close as 4.999.
  // With no gap the offset is negative and outlines shrink by half the slack.
  for (const Ring& ring : outlines) grown.push_back(frame.Offset(ring, (request.gap - slack) / 2));
  // Indices below this are placements, in their order; obstacles follow.
  size_t pieces = grown.size();
  for (const Obstacle& obstacle : request.obstacles)
    grown.push_back(frame.Offset(Normalised(obstacle.outline), (request.gap - slack) / 2));
  for (const Ring& ring : grown) boxes.push_back(BoundsOf(ring));
  // The first index stops at the pieces, so obstacles are never compared with each other.
  for (size_t a = 0; a < pieces; ++a)
    for (size_t b = a + 1; b < grown.size(); ++b) {
      if (!boxes[a].overlaps(boxes[b]) || frame.IntersectionArea(grown[a], grown[b]) <= 0) continue;
      std::string other = b < pieces ? Name(request, result.placements[b].piece) : "an obstacle";
      faults.push_back(Name(request, result.placements[a].piece) + " overlaps " + other);
    }
  return faults;
}

}  // namespace kroja::nest
