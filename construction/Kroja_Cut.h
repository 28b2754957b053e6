// Kroja_Cut.h: one seam allowance — the edge between two grade points offset by the width outside the
// piece in every size, on the size's cut-line layer, and joined with the cut lines of the neighbouring edges.
#pragma once

#include <memory>
#include <optional>

#include "construction/Kroja_Corner.h"
#include "grading/Kroja_Size.h"
#include "host/ge/ZcGePoint3d.h"
#include "toolkit/Layers.h"

class Kroja_Cut {
 public:
  // Statuses besides the host's and the joins'.
  static constexpr int kNotReady = 374;       // an end not set, both ends one grade point, or no width
  static constexpr int kNoSizes = 24;         // the drawing has no size table
  static constexpr int kNoEdgeCurve = 16;     // no curve of the size runs between the two grade points
  static constexpr int kSeveralEdgeCurves = 5;
  static constexpr int kNoOffset = Zcad::eInvalidOffset;  // the edge has no offset at the width on that side
  static constexpr double kSmallestWidth = 0.01;

  Kroja_Cut();
  virtual ~Kroja_Cut() = default;

  // The piece of the curve and the grade points of its group at the curve's ends (within the vertex merge
  // distance): true when both are found.
  bool SetEdge(const ZcDbObjectId& curve);
  // Every layer on and the piece in view (the layers and the view saved): 374 when the edge or the width
  // is not usable.
  int Prepare();
  // The layers and the view as Prepare found them.
  void Finish();
  // Prepare, every size in table order, Finish: 24 without sizes; a size that fails is reported and passed.
  int ApplyToAllSizes();
  // The cut lines of the edge in the size, joined at both grade points with their neighbours.
  int ApplyToSize(const Kroja_Size& size);
  // The offsets of the size's edge, in the size group on its cut-line layer, appended to `cuts`.
  int Offset(const Kroja_Size& size, ZcDbObjectIdArray& cuts);
  // Joins the cut line with the nearest other cut line of the piece's size group around grade point g
  // (none: nothing to join); `cut` follows the join when the join replaces it.
  int JoinWithNeighbour(int g, const Kroja_Size& size, ZcDbObjectId& cut);

  CString pieceName;
  double width = 10.0;
  int firstNumber = 0;
  int secondNumber = 0;
  std::unique_ptr<Kroja_Corner> join;  // the first corner shape
  std::optional<ZcGePoint3d> sidePoint;  // none: outside the piece, found from its extents

 private:
  // The side of the offset when none was given: far from the size group's centre towards the edge.
  ZcGePoint3d AutomaticSidePoint(const Kroja_Size& size, const ZcDbObjectId& edge) const;

  LayerVisibility savedLayers;
  bool prepared = false;
};

// The allowance width the command offers, kept while the module is loaded; 10 at load.
double& CutWidth();
