// ZcDbTable.cpp: table layout, cells and merges, the anonymous block that draws the table, file fields.
#include "host/db/ZcDbTable.h"

#include <algorithm>
#include <memory>

#include "host/db/ZcDbBlockTableRecord.h"
#include "host/db/ZcDbDatabase.h"
#include "host/db/ZcDbLine.h"
#include "host/db/ZcDbMText.h"
#include "host/db/dxf/ZcDbDxfFiler.h"

// Keeps a table as a grid of cells with row heights, column widths and merged ranges, and turns it
// into lines and texts. The setters change the grid alone; the block that shows the table follows
// when recomputeTableBlock runs, which also happens when the table joins a database. drawing makes
// the entities in table coordinates, with the origin at the top left and y falling, and serves
// both recomputeTableBlock and explode. File reading rebuilds the grid and derives the merged
// ranges from the cell spans. Throughout, the heights, widths and cells must match m_rows and
// m_cols, because the accessors check indexes against those counts.
ZCRX_DEFINE_MEMBERS(ZcDbTable, ZcDbBlockReference, L"ACAD_TABLE")

namespace {
constexpr double kDefaultRowHeight = 10.0;
constexpr double kDefaultColumnWidth = 30.0;
constexpr double kMargin = 1.0;
}  // namespace

void ZcDbTable::resize(int rows, int cols) {
  // Cells are stored row by row, so a new column count moves them: going from 3 columns to 2, cell
  // (1,0) moves from index 3 to index 2. Hence a fresh array is filled while m_rows and m_cols
  // still describe the old grid.
  std::vector<Cell> cells(size_t(rows * cols));
  for (int r = 0; r < std::min(rows, m_rows); ++r)
    for (int c = 0; c < std::min(cols, m_cols); ++c) cells[size_t(r * cols + c)] = cell(r, c);
  // New rows take the height of the last row and new columns the width of the last column; the
  // defaults serve when there is none, as after shrinking to zero.
  double h = m_rowHeights.empty() ? kDefaultRowHeight : m_rowHeights.back();
  double w = m_colWidths.empty() ? kDefaultColumnWidth : m_colWidths.back();
  m_rowHeights.resize(size_t(rows), h);
  m_colWidths.resize(size_t(cols), w);
  m_cells = std::move(cells);
  m_rows = rows;
  m_cols = cols;
  // A range reaching past the new edge is dropped whole, not clipped, so the ranges that remain
  // lie inside the grid.
  std::erase_if(m_merged, [&](const Range& g) { return g.maxRow >= rows || g.maxCol >= cols; });
}

Zcad::ErrorStatus ZcDbTable::setNumRows(int rows) {
  // Zero is allowed and leaves a table without rows; the column widths survive.
  if (rows < 0) return Zcad::eInvalidInput;
  assertWriteEnabled();
  resize(rows, m_cols);
  return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbTable::setNumColumns(int cols) {
  if (cols < 0) return Zcad::eInvalidInput;
  assertWriteEnabled();
  resize(m_rows, cols);
  return Zcad::eOk;
}

double ZcDbTable::rowHeight(int row) const {
  // An index outside the table gives 0, a value the setters refuse as a height, so callers can
  // tell the two apart.
  return row >= 0 && row < m_rows ? m_rowHeights[size_t(row)] : 0.0;
}

double ZcDbTable::columnWidth(int col) const {
  return col >= 0 && col < m_cols ? m_colWidths[size_t(col)] : 0.0;
}

Zcad::ErrorStatus ZcDbTable::setRowHeight(int row, double height) {
  if (row < 0 || row >= m_rows) return Zcad::eInvalidIndex;
  // Written as a negation so that NaN, which fails every comparison, is refused along with zero
  // and negative values.
  if (!(height > 0)) return Zcad::eInvalidInput;
  assertWriteEnabled();
  m_rowHeights[size_t(row)] = height;
  return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbTable::setColumnWidth(int col, double width) {
  if (col < 0 || col >= m_cols) return Zcad::eInvalidIndex;
  if (!(width > 0)) return Zcad::eInvalidInput;
  assertWriteEnabled();
  m_colWidths[size_t(col)] = width;
  return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbTable::setRowHeight(double height) {
  if (!(height > 0)) return Zcad::eInvalidInput;
  assertWriteEnabled();
  // Changes the rows present now; rows added later copy the last one's height and so follow along.
  std::fill(m_rowHeights.begin(), m_rowHeights.end(), height);
  return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbTable::setColumnWidth(double width) {
  if (!(width > 0)) return Zcad::eInvalidInput;
  assertWriteEnabled();
  std::fill(m_colWidths.begin(), m_colWidths.end(), width);
  return Zcad::eOk;
}

double ZcDbTable::width() const {
  double w = 0;
  for (double c : m_colWidths) w += c;
  return w;
}

double ZcDbTable::height() const {
  // A positive sum, although rows run downwards; drawing and getGeomExtents put in the minus sign
  // themselves.
  double h = 0;
  for (double r : m_rowHeights) h += r;
  return h;
}

std::wstring ZcDbTable::textString(int row, int col) const { return inside(row, col) ? cell(row, col).text : L""; }

Zcad::ErrorStatus ZcDbTable::setTextString(int row, int col, const wchar_t* text) {
  if (!inside(row, col)) return Zcad::eInvalidIndex;
  assertWriteEnabled();
  // Null clears the cell. A cell covered by a merged range can be set too, but its text is not
  // drawn while the range exists.
  cell(row, col).text = text ? text : L"";
  return Zcad::eOk;
}

double ZcDbTable::textHeight(int row, int col) const { return inside(row, col) ? cell(row, col).textHeight : 0.0; }

Zcad::ErrorStatus ZcDbTable::setTextHeight(int row, int col, double height) {
  if (!inside(row, col)) return Zcad::eInvalidIndex;
  if (!(height > 0)) return Zcad::eInvalidInput;
  assertWriteEnabled();
  cell(row, col).textHeight = height;
  return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbTable::setTextHeight(double height) {
  if (!(height > 0)) return Zcad::eInvalidInput;
  assertWriteEnabled();
  // Reaches existing cells only; cells that resize adds later start with the default height of
  // Cell.
  for (Cell& c : m_cells) c.textHeight = height;
  return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbTable::mergeCells(int minRow, int maxRow, int minCol, int maxCol) {
  // Both corners must be inside and in order, and a range of one cell is refused because it would
  // merge nothing.
  if (!inside(minRow, minCol) || !inside(maxRow, maxCol) || minRow > maxRow || minCol > maxCol ||
      (minRow == maxRow && minCol == maxCol))
    return Zcad::eInvalidInput;
  // Two ranges overlap when both their row spans and their column spans meet: rows 0-1, columns
  // 0-1 against rows 1-2, columns 1-2 share cell (1,1) and are refused. A cell thus belongs to at
  // most one range made here, which lets isMergedCell stop at the first hit.
  for (const Range& g : m_merged)
    if (g.minRow <= maxRow && minRow <= g.maxRow && g.minCol <= maxCol && minCol <= g.maxCol)
      return Zcad::eInvalidInput;
  assertWriteEnabled();
  m_merged.push_back({minRow, maxRow, minCol, maxCol});
  return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbTable::unmergeCells(int minRow, int maxRow, int minCol, int maxCol) {
  // The four bounds must match a stored range exactly; naming part of a range fails. Cell texts
  // were never altered by merging, so hidden ones are drawn again after the next rebuild.
  auto it = std::find_if(m_merged.begin(), m_merged.end(), [&](const Range& g) {
    return g.minRow == minRow && g.maxRow == maxRow && g.minCol == minCol && g.maxCol == maxCol;
  });
  if (it == m_merged.end()) return Zcad::eInvalidInput;
  assertWriteEnabled();
  m_merged.erase(it);
  return Zcad::eOk;
}

bool ZcDbTable::isMergedCell(int row, int col, int* minRow, int* maxRow, int* minCol, int* maxCol) const {
  // When no range holds the cell the outputs are left untouched, so callers preload them with the
  // cell's own row and column or test the result first. Null is accepted for bounds not wanted.
  for (const Range& g : m_merged) {
    if (row < g.minRow || row > g.maxRow || col < g.minCol || col > g.maxCol) continue;
    if (minRow) *minRow = g.minRow;
    if (maxRow) *maxRow = g.maxRow;
    if (minCol) *minCol = g.minCol;
    if (maxCol) *maxCol = g.maxCol;
    return true;
  }
  return false;
}

// The entities are new and belong to the caller, who must hand each one on or delete it.
void ZcDbTable::drawing(ZcDbVoidPtrArray& out) const {
  std::vector<double> xs{0}, ys{0};  // column edges to the right, row edges downwards
  // There is one edge more than there are columns or rows: widths 30, 30 give xs 0, 30, 60, and
  // heights 10, 10 give ys 0, -10, -20.
  for (double w : m_colWidths) xs.push_back(xs.back() + w);
  for (double h : m_rowHeights) ys.push_back(ys.back() - h);
  auto line = [&](double x0, double y0, double x1, double y1) {
    auto* l = new ZcDbLine({x0, y0, 0}, {x1, y1, 0});
    // Colour 0 is BYBLOCK, so a line in the block takes the colour of the table that refers to it.
    l->setColorIndex(0);
    out.append(l);
  };
  // Each cell draws its right and bottom edge unless a merged range runs across it; the outline is whole.
  for (int r = 0; r < m_rows; ++r) {
    for (int c = 0; c < m_cols; ++c) {
      // Left unset for an unmerged cell; the tests below look at r1 and c1 only after merged has
      // proved true.
      int r0, r1, c0, c1;
      bool merged = isMergedCell(r, c, &r0, &r1, &c0, &c1);
      // In a range over columns 0-1, the cell in column 0 skips its right edge and the one in
      // column 1 draws it, so the merged area has no inner lines.
      if (!merged || c == c1) line(xs[size_t(c + 1)], ys[size_t(r)], xs[size_t(c + 1)], ys[size_t(r + 1)]);
      if (!merged || r == r1) line(xs[size_t(c)], ys[size_t(r + 1)], xs[size_t(c + 1)], ys[size_t(r + 1)]);
    }
  }
  if (m_rows > 0 && m_cols > 0) {
    // Cells draw right and bottom edges only, so the table's top and left sides are added here.
    line(0, 0, xs.back(), 0);
    line(0, 0, 0, ys.back());
  }
  for (int r = 0; r < m_rows; ++r) {
    for (int c = 0; c < m_cols; ++c) {
      int r0 = r, r1 = r, c0 = c, c1 = c;
      // Only the top left cell of a range supplies text; for an unmerged cell the preloaded bounds
      // stay and describe the cell itself.
      if (isMergedCell(r, c, &r0, &r1, &c0, &c1) && (r0 != r || c0 != c)) continue;
      const Cell& cl = cell(r, c);
      if (cl.text.empty()) continue;
      auto* t = new ZcDbMText;
      t->setContents(cl.text.c_str());
      t->setTextHeight(cl.textHeight);
      t->setLocation({xs[size_t(c0)] + kMargin, ys[size_t(r0)] - kMargin, 0});
      // The width spans the whole range less a margin on each side: columns 0-1 of width 30 give
      // 60 - 0 - 2 = 58. Columns narrower than both margins would go negative, hence the floor at
      // 0.
      t->setWidth(std::max(xs[size_t(c1 + 1)] - xs[size_t(c0)] - 2 * kMargin, 0.0));
      t->setColorIndex(0);
      out.append(t);
    }
  }
}

Zcad::ErrorStatus ZcDbTable::recomputeTableBlock() {
  if (!isDatabaseResident()) return Zcad::eNotInDatabase;
  assertWriteEnabled();
  ZcDbDatabase* db = database();
  ZcDbBlockTableRecord* block = nullptr;
  ZcDbObjectId blockId = blockTableRecord();
  // An existing block is reused only if it is in this database and anonymous. A named block may
  // serve other references, and the erasing below would empty it for them too, so it is closed and
  // a new block is made.
  if (blockId.isValid() && blockId.database() == db &&
      zcdbOpenObject(block, blockId, ZcDb::kForWrite) == Zcad::eOk && !block->isAnonymous()) {
    block->close();
    block = nullptr;
  }
  if (!block) {
    ZcDbBlockTable* table = nullptr;
    Zcad::ErrorStatus es = db->getBlockTable(table, ZcDb::kForWrite);
    if (es != Zcad::eOk) return es;
    std::wstring name;
    // Takes the first free name: with *T1 and *T2 present, the result is *T3. The table stays open
    // for write until the block is added, so the name found is the name used.
    for (int n = 1;; ++n) {
      name = L"*T" + std::to_wstring(n);
      if (!table->has(name.c_str())) break;
    }
    block = new ZcDbBlockTableRecord;
    block->setName(name.c_str());
    block->setFlags(ZcDbBlockTableRecord::kAnonymous);
    es = table->add(blockId, block);
    // Closed before the result is tested, so that the failure path releases the table too.
    table->close();
    if (es != Zcad::eOk) {
      // A block the table refused has no other owner, so it is deleted here.
      delete block;
      return es;
    }
    setBlockTableRecord(blockId);
  }
  // The old drawing is erased before the new one goes in; otherwise each call would stack another
  // copy in the block.
  for (const ZcDbObjectId& id : block->entityIds()) {
    ZcDbObject* old = nullptr;
    if (zcdbOpenObject(old, id, ZcDb::kForWrite) == Zcad::eOk) {
      old->erase();
      old->close();
    }
  }
  ZcDbVoidPtrArray parts;
  drawing(parts);
  for (void* p : parts) {
    auto* e = static_cast<ZcDbEntity*>(p);
    // Entities on layer 0 inside a block take the layer of the reference, so the drawing follows
    // the table's own layer.
    e->setLayer(L"0");
    // The block takes over an entity it accepts, which then needs closing; a refused one is still
    // ours and is deleted.
    if (block->appendZcDbEntity(e) == Zcad::eOk) e->close();
    else delete e;
  }
  block->close();
  return Zcad::eOk;
}

void ZcDbTable::subAddedToDatabase() {
  ZcDbBlockReference::subAddedToDatabase();
  // recomputeTableBlock refuses a table outside a database, so this is the first moment its block
  // can be built.
  recomputeTableBlock();
}

Zcad::ErrorStatus ZcDbTable::getGeomExtents(ZcDbExtents& extents) const {
  ZcDbExtents box;
  // The rightmost factor acts first: points turn about the table's origin, then move to its
  // position.
  ZcGeMatrix3d xf = ZcGeMatrix3d::translation(position().asVector()) * ZcGeMatrix3d::rotation(rotation(), {0, 0, 1});
  // All four corners are needed once the table is turned. For 60 by 30 at 45 degrees, the origin
  // and the far corner span y from 0 to about 21, while the other two reach about 42 and -21.
  box.addPoint(xf.apply(ZcGePoint3d(0, 0, 0)));
  box.addPoint(xf.apply(ZcGePoint3d(width(), -height(), 0)));
  box.addPoint(xf.apply(ZcGePoint3d(width(), 0, 0)));
  box.addPoint(xf.apply(ZcGePoint3d(0, -height(), 0)));
  extents = box;
  return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbTable::explode(ZcDbVoidPtrArray& entities) const {
  ZcGeMatrix3d xf = ZcGeMatrix3d::translation(position().asVector()) * ZcGeMatrix3d::rotation(rotation(), {0, 0, 1});
  ZcDbVoidPtrArray parts;
  drawing(parts);
  for (void* p : parts) {
    auto* e = static_cast<ZcDbEntity*>(p);
    // drawing works in table coordinates, so each part is moved to where the table stands. The
    // entities are not added to a database here; they pass to the caller through the array.
    e->transformBy(xf);
    e->setPropertiesFrom(this);
    entities.append(e);
  }
  return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbTable::dxfOutFields(ZcDbDxfFiler* f) const {
  ZcDbBlockReference::dxfOutFields(f);
  f->writeString(100, L"AcDbTable");
  f->writeInt16(280, 0);
  f->writeHandle(343, blockTableRecord().handle().value());
  f->writePoint(11, 1, 0, 0);
  f->writeInt32(90, 22);
  f->writeInt32(91, m_rows);
  f->writeInt32(92, m_cols);
  for (double h : m_rowHeights) f->writeDouble(141, h);
  for (double w : m_colWidths) f->writeDouble(142, w);
  for (int r = 0; r < m_rows; ++r) {
    for (int c = 0; c < m_cols; ++c) {
      int r0 = r, r1 = r, c0 = c, c1 = c;
      bool merged = isMergedCell(r, c, &r0, &r1, &c0, &c1);
      bool topLeft = merged && r0 == r && c0 == c;
      // Must come first for each cell, since dxfInFields starts a new cell at 171 and gives the
      // items after it to that cell.
      f->writeInt16(171, 1);  // a text cell
      f->writeInt16(173, merged ? 1 : 0);
      // The top left cell carries the span: columns 0-2 give 2 - 0 + 1 = 3. Covered cells write 1
      // by 1, so reading makes no second range from them.
      f->writeInt32(175, topLeft ? c1 - c0 + 1 : 1);
      f->writeInt32(176, topLeft ? r1 - r0 + 1 : 1);
      f->writeString(1, cell(r, c).text);
      f->writeDouble(140, cell(r, c).textHeight);
    }
  }
  return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbTable::dxfInFields(ZcDbDxfFiler* f) {
  ZcDbBlockReference::dxfInFields(f);
  f->atSubclassData("AcDbTable");
  // Clears the old grid, so that a table read over an existing one keeps none of its rows, cells
  // or merges.
  m_rows = m_cols = 0;
  m_rowHeights.clear();
  m_colWidths.clear();
  m_cells.clear();
  m_merged.clear();
  int rows = 0, cols = 0;
  struct ReadCell {
    Cell cell;
    int spanCols = 1, spanRows = 1;
  };
  // Cells are gathered aside with their spans, because the grid may be filled only once the counts
  // are known to agree.
  std::vector<ReadCell> cells;
  ZcDbDxfItem it;
  while (f->next(it)) {
    switch (it.code) {
      case 91: rows = f->asInt32(it); break;
      case 92: cols = f->asInt32(it); break;
      case 141: m_rowHeights.push_back(f->asDouble(it)); break;
      case 142: m_colWidths.push_back(f->asDouble(it)); break;
      case 171: cells.emplace_back(); break;
      // Cell items that come before the first 171 have no cell to go to and are ignored.
      case 175: if (!cells.empty()) cells.back().spanCols = f->asInt32(it); break;
      case 176: if (!cells.empty()) cells.back().spanRows = f->asInt32(it); break;
      case 1: if (!cells.empty()) cells.back().cell.text = f->asString(it); break;
      case 140: if (!cells.empty()) cells.back().cell.textHeight = f->asDouble(it); break;
      default: break;
    }
  }
  // The counts are believed only as far as the rows, columns and cells present agree with them.
  if (rows < 0 || cols < 0 || size_t(rows) != m_rowHeights.size() || size_t(cols) != m_colWidths.size() ||
      size_t(rows) * size_t(cols) != cells.size()) {
    // Heights and widths were stored while reading, so they are removed to match zero rows and
    // columns. The table ends up empty, and the filer's own status is returned rather than an
    // error about the counts.
    m_rowHeights.clear();
    m_colWidths.clear();
    return f->status();
  }
  m_rows = rows;
  m_cols = cols;
  for (const ReadCell& rc : cells) m_cells.push_back(rc.cell);
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) {
      const ReadCell& rc = cells[size_t(r * cols + c)];
      if (rc.spanCols > 1 || rc.spanRows > 1) {
        // A span is cut at the table's edge: with 3 rows, a cell in row 1 spanning 5 rows ends at
        // row 2.
        int r1 = std::min(rows - 1, r + rc.spanRows - 1), c1 = std::min(cols - 1, c + rc.spanCols - 1);
        // Cells are visited row by row, so a cell already covered by an earlier range starts none
        // of its own.
        bool overlaps = isMergedCell(r, c);
        if (!overlaps) m_merged.push_back({r, r1, c, c1});
      }
    }
  }
  return f->status();
}
