// Layout_nest_remaining.h: every piece still to be laid out placed at once by the nesting engine — the layout
// piece blocks' outlines as polygons, the pieces already in the layout kept where they lie, as obstacles.
#pragma once

#include <functional>
#include <vector>

#include "host/db/ZcDbObjectId.h"
#include "host/win/CString.h"

// One layout piece block and how many more references of it the layout needs.
struct Layout_wanted {
  CString blockName;
  double rotation = 0;  // degrees, counter-clockwise, as the piece is placed
  int count = 0;
};

class Layout_nest_remaining {
 public:
  static constexpr int kNoBorder = 16;
  static constexpr int kBlockMissing = 379;
  // The block has no region to take its outline from, or the outline does not fit across the fabric.
  static constexpr int kNotNestable = 130;
  // Outlines are flattened this close to their curves.
  static constexpr double kTolerance = 0.1;

  // Places every wanted reference inside the layout border, clear of the layout pieces already there and of
  // each other by `gap`: 0, or a status with `refused` naming the block that could not be nested (nothing is
  // placed then).
  int Run(const std::vector<Layout_wanted>& wanted);

  double timeLimit = 30;  // seconds the engine improves its first layout
  double gap = 0;         // between pieces, and between a piece and the border
  // About once a second while the engine works: seconds so far, best used length and efficiency (0..1).
  std::function<void(double seconds, double length, double efficiency)> onProgress;

  CString refused;
  ZcDbObjectIdArray placed = ZcDbObjectIdArray(0, 8);
};
