// FillBlockByRegion.h: a region made from a block's own entities and appended to that block definition
// (the fill of a layout piece block).
#pragma once

#include "toolkit/RegionByEntities.h"

class FillBlockByRegion : public RegionByEntities {
 public:
  // A block definition, or a block reference naming its block.
  explicit FillBlockByRegion(const ZcDbObjectId& block) : block(block) {}
  // 379 when the block table holds no block of that name; otherwise as RegionByEntities.
  int Draw() override;

  ZcDbObjectId block;
};
