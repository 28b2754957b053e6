// Layout_drawer.h: the marker layout in the current drawing — its border, closing line and placed
// pieces found by their tags — the border drawn, the closing line kept at the used length, and the
// figures: width, used length, efficiency, use per piece and number of pieces.
#pragma once

#include "host/db/ZcDbExtents.h"
#include "plot/Layout.h"
#include "plot/Tagged.h"

// A tagged entity of the layout.
class Layout_drawer_item : public Tagged {
 public:
  using Tagged::Tagged;
  virtual ZcDbObjectId Id() const { return id; }
};

// The layout border: the first polyline of the drawing tagged "Layout".
class Layout_draw_border : public Layout_drawer_item {
 public:
  Layout_draw_border() { id = Find(); }
  virtual ZcDbObjectId Find() const;
};

class Layout_drawer : public Layout {
 public:
  // Without a border.
  static constexpr int kNoBorder = 16;
  static constexpr int kBorderTooSmall = 3;

  // Bound to the current drawing: width and length from the border's extents (0 and 0 without one).
  Layout_drawer();

  // Used length x width.
  double Area() const override;
  // Copies width, length and entries of another layout.
  void Assign(const Layout& other);
  // The border for this width and length, tagged, with the view zoomed to it: 0, or 3 when too small.
  int Draw();
  // The largest x of the placed pieces; 0 without a border or pieces.
  double UsedLength() const;
  // The sum of the piece areas over used length x width; 0 when that is below 0.000001.
  double Efficiency() const;
  // Used length per garment: over the smallest count of any piece (half of it when only pairs lie).
  double UsePerPiece() const;
  int PiecesCount() const;
  // Creates the closing line when missing (16 without width), then moves it to the used length.
  int UpdateClosingLine() const;
  // The same with the used length known already (a placement that has just measured the pieces).
  int UpdateClosingLine(double usedLength) const;
  // Tags the placed reference "Form": 600 when the id is not valid.
  static int MarkForm(const ZcDbObjectId& reference);

  // Every reference, anywhere in the drawing, of a block definition tagged "Form".
  static ZcDbObjectIdArray LayoutPieces();
  // The first polyline of the drawing carrying the tag; null when none.
  static ZcDbObjectId FindTagged(const wchar_t* tag);

  int status = 0;  // 16 when bound to a drawing without a border
};
