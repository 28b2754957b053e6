// DataGridCell.h: what the grid remembers of one cell — the kind of editor it carries, the texts its owner
// keeps for it (a drop-down's items), and the editor window — and the editor ids of cells.
#pragma once

#include <vector>

#include "host/win/CStringArray.h"
#include "host/win/WinTypes.h"

enum DataGridCellKind : int {
  kCellNoEditor = -1,
  kCellText = 1,
  kCellCheck = 3,  // also the layer-visibility check
  kCellDropDown = 4,
  kCellNumeric = 11,
  kCellColour = 21,
};

struct DataGridCell {
  int kind = kCellNoEditor;
  int listFlag = 1;  // 1 at start and once a drop-down was given its items
  int spare1 = -1;   // kept for the owners; the grid does not use them
  int spare2 = -1;
  CStringArray values;
  HWND editor = nullptr;
};

// One record per header column at the time the row was inserted.
using DataGridRow = std::vector<DataGridCell>;

// Editors are numbered from the grid's own id: row x 100 + grid id + column (grids of under 100 columns).
constexpr int CellEditorId(int gridId, int row, int column) { return row * 100 + gridId + column; }
constexpr int CellEditorRow(int gridId, int editorId) { return (editorId - gridId) / 100; }
constexpr int CellEditorColumn(int gridId, int editorId) { return (editorId - gridId) % 100; }
