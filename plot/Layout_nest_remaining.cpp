// Layout_nest_remaining.cpp: the request built from the drawing (border, wanted blocks, pieces in place), the
// engine run, and one reference inserted and tagged per placement.
#include "plot/Layout_nest_remaining.h"

#include <cmath>
#include <map>

#include "host/db/ZcDbBlockReference.h"
#include "nest/Nesting.h"
#include "plot/BlockOutline.h"
#include "plot/Layout_drawer.h"
#include "toolkit/BlockHandle.h"
#include "toolkit/BlockInsert.h"
#include "toolkit/Extents.h"
#include "toolkit/OpenedObject.h"

namespace {

using namespace kroja::nest;

// The outline of every layout piece already placed, in strip coordinates (the border's corner at 0, 0).
std::vector<Obstacle> PiecesInPlace(const ZcGePoint3d& corner) {
  std::vector<Obstacle> obstacles;
  std::map<ZcDbObjectId, Ring> outlines;  // one outline per block
  for (const ZcDbObjectId& id : Layout_drawer::LayoutPieces()) {
    OpenedObject<ZcDbBlockReference> reference(id, ZcDb::kForRead);
    if (!reference) continue;
    const ZcDbObjectId block = reference->blockTableRecord();
    const ZcGeMatrix3d transform = reference->blockTransform();
    reference.close();
    auto found = outlines.find(block);
    if (found == outlines.end()) {
      Ring ring;
      if (!BlockOutline(block, Layout_nest_remaining::kTolerance, ring)) ring.clear();
      found = outlines.emplace(block, std::move(ring)).first;
    }
    if (found->second.empty()) continue;  // a block without a region has no area to keep clear
    Obstacle obstacle;
    for (const Point& p : found->second) {
      const ZcGePoint3d at = ZcGePoint3d(p.x, p.y, 0).transformedBy(transform);
      obstacle.outline.push_back({at.x - corner.x, at.y - corner.y});
    }
    obstacles.push_back(std::move(obstacle));
  }
  return obstacles;
}

}  // namespace

int Layout_nest_remaining::Run(const std::vector<Layout_wanted>& wanted) {
  placed.setLogicalLength(0);
  const Layout_drawer layout;
  if (layout.status != 0 || layout.width < 0.0001) return kNoBorder;
  const ZcGePoint3d corner = EntityExtents(Layout_drawer::FindTagged(LayoutTag::kBorder)).minPoint();
  NestRequest request;
  request.stripWidth = layout.width;
  request.gap = gap;
  std::vector<const Layout_wanted*> pieceOf;
  for (const Layout_wanted& w : wanted) {
    if (w.count <= 0) continue;
    ZcDbObjectId block;
    if (FindBlock(w.blockName, L"", false, block) != 0) {
      refused = w.blockName;
      return kBlockMissing;
    }
    Piece piece{zcwinToUtf8(w.blockName.GetString()), {}, w.count, 0, {w.rotation}};
    NestRequest alone{request.stripWidth, {}, {}, request.gap};
    if (BlockOutline(block, kTolerance, piece.outline)) alone.pieces.push_back(piece);
    // Each piece checked on its own, so that the one refused can be named.
    if (alone.pieces.empty() || !ValidateRequest(alone).empty()) {
      refused = w.blockName;
      return kNotNestable;
    }
    request.pieces.push_back(std::move(piece));
    pieceOf.push_back(&w);
  }
  if (request.pieces.empty()) return 0;
  request.obstacles = PiecesInPlace(corner);

  NestOptions options;
  options.timeLimit = timeLimit;
  options.threads = 2;
  options.seed = 1;
  if (onProgress)
    options.onProgress = [&](const Progress& p) { onProgress(p.seconds, p.bestLength, p.bestDensity); };
  const NestResult result = Nest(request, options);
  if (result.status != NestStatus::ok) return kNotNestable;  // an obstacle the engine cannot read

  for (const Placement& p : result.placements) {
    const Layout_wanted& w = *pieceOf[size_t(p.piece)];
    ZcDbObjectId reference;
    const ZcGePoint3d at(corner.x + p.x, corner.y + p.y, corner.z);
    const double radians = p.rotation / 180.0 * M_PI;
    if (const int status = InsertBlock(w.blockName, at, ZcGeVector3d::kZAxis, 1.0, radians, reference)) return status;
    placed.append(reference);
    Layout_drawer::MarkForm(reference);
  }
  layout.UpdateClosingLine();
  return 0;
}
