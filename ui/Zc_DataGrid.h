// Zc_DataGrid.h: the data grid with cells that act on drawing layers — a check that shows or hides a
// layer, and a colour button that colours it.
#pragma once

#include "ui/UI_DataGrid_2.h"

class Zc_DataGrid : public UI_DataGrid_2 {
 public:
  // Checked when the layer exists in the current drawing and is neither off nor frozen.
  CWnd* CreateLayerVisibilityCell(int row, int column, const CString& layerName);
  // Shows the layer's colour; a new colour chosen there colours the layer.
  CWnd* CreateLayerColourCell(int row, int column, const CString& layerName);
  // The colour button of column 1 takes the colour index (grids of more than one column).
  void SetRowColour(int row, int colorIndex);
};
