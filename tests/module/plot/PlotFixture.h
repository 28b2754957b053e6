// PlotFixture.h: the pieces fixture with plot settings and the marker layout's texts, model drawings
// written from pieces made in a scratch drawing (outlines, grain lines, cut lines), and a fresh layout
// drawing to lay them out in.
#pragma once

#include <cmath>
#include <cstring>
#include <vector>

#include "construction/Kroja_Form.h"
#include "construction/Kroja_Part.h"
#include "construction/Kroja_Thread.h"
#include "host/db/ZcDbLeader.h"
#include "host/db/ZcDbPolyline.h"
#include "host/db/ZcDbRegion.h"
#include "plot/Kroja_Form_To_Plot.h"
#include "plot/Plot_Settings.h"
#include "tests/module/pieces/PiecesFixture.h"
#include "toolkit/Layers.h"
#include "toolkit/UI_Entity.h"
#include "toolkit/ZWDrawer.h"

// Plain data that WriteModel turns into drawn entities. Building one draws nothing, so a test can
// adjust the fields freely until it passes the piece on.
struct ModelPiece {
  ModelPiece(std::wstring name, std::vector<ZcGePoint3d> outline) : name(std::move(name)), outline(std::move(outline)) {}

  std::wstring name;
  std::vector<ZcGePoint3d> outline;  // closed: the last point joins the first
  bool grain = false;
  // Read only while grain is true; otherwise both points stay at their defaults and no grain line
  // is drawn.
  ZcGePoint3d grainFrom, grainTo;
  int mode = Kroja_Part::kSingle;
  double cutLine = 0;  // > 0: a cut line this far outside the outline's box in size 40
};

class PlotFixture : public PiecesFixture {
 protected:
  void SetUp() override {
    PiecesFixture::SetUp();
    writeFile(root_ / "install" / "Config" / "Plot.ini",
              "GradePoint=Templates\\GradePoint.dxf\n"
              "Layout_ExtensionFilter=*.krl\n"
              "Layout_FileExtension=krl\n"
              "MaterialAttribute=MATERIAL\n"
              "PartDescriptionDefaultName=Templates\\PartDescription.dxf\n"
              "WarehouseExtensionFilter=*.krm\n"
              "WarehouseFileExtension=krm\n");
    // Must follow the write above: a table left from an earlier test would otherwise answer the
    // next lookup instead of this Plot.ini.
    Plot_Settings::ReleaseTable();
    // The length comes from strlen, so the terminating zero is not part of the resource. Resource
    // and table are members, not locals, because their addresses are handed over and must stay
    // valid until TearDown unregisters them.
    resource_ = {"strings", "en", reinterpret_cast<const unsigned char*>(kPlotTexts), std::strlen(kPlotTexts)};
    table_ = {kZcwinResourceTableVersion, 1, &resource_};
    zcwinRegisterResources(handle(), &table_);
    AfxSetResourceHandle(handle());
  }
  void TearDown() override {
    zcwinUnregisterResources(handle());
    Plot_Settings::ReleaseTable();
    PiecesFixture::TearDown();
  }

  std::wstring path(const char* name) const { return (root_ / name).wstring(); }

  // Corners run counter-clockwise from (x, y) when w and h are positive. The first corner is not
  // repeated at the end, as ModelPiece::outline expects.
  static std::vector<ZcGePoint3d> Rectangle(double x, double y, double w, double h) {
    return {ZcGePoint3d(x, y, 0), ZcGePoint3d(x + w, y, 0), ZcGePoint3d(x + w, y + h, 0), ZcGePoint3d(x, y + h, 0)};
  }
  // Shoelace sum: each edge adds a cross product, and the total is twice the signed area.
  // Rectangle(0, 0, 30, 10) gives 0 + 300 + 300 + 0 = 600, so 300. The absolute value makes the
  // direction of the outline irrelevant, and an empty outline gives 0.
  static double PolygonArea(const std::vector<ZcGePoint3d>& p) {
    double twice = 0;
    for (size_t i = 0; i < p.size(); ++i) {
      const ZcGePoint3d& a = p[i];
      const ZcGePoint3d& b = p[(i + 1) % p.size()];
      twice += a.x * b.y - b.x * a.y;
    }
    return std::fabs(twice) / 2;
  }

  // Writes a model drawing with the sizes ^38 (colour 1) and 40 (colour 3) holding the pieces, then
  // starts a new, empty layout drawing.
  void WriteModel(const std::wstring& file, const std::vector<ModelPiece>& pieces) {
    // Each size gets a plain and a primed layer before any piece is made; addCutLine later moves
    // its line to 40' and relies on that layer being there.
    makeSizeLayer(L"^38", 1);
    makeSizeLayer(L"^38'", 1);
    makeSizeLayer(L"40", 3);
    makeSizeLayer(L"40'", 3);
    for (const ModelPiece& piece : pieces) makePiece(piece);
    DecorateModel();
    // A failed save returns from here, so NewDrawing is not reached and the model stays the
    // current drawing.
    ASSERT_EQ(db()->saveAs(file.c_str()), Zcad::eOk);
    NewDrawing();
  }
  // Called with the model drawing's pieces made, before it is saved.
  virtual void DecorateModel() {}
  void NewDrawing() {
    zcDocManagerPtr()->closeDocument();
    zcDocManagerPtr()->newDocument();
  }

  // The entities of a block definition, not erased.
  static ZcDbObjectIdArray BlockContent(const ZcDbObjectId& block) {
    ZcDbObjectIdArray ids;
    ZcDbBlockTableRecord* record = nullptr;
    // A block that cannot be opened gives the same empty array as a block without entities, so
    // callers cannot tell the two apart.
    if (zcdbOpenObject(record, block, ZcDb::kForRead) != Zcad::eOk) return ids;
    for (const ZcDbObjectId& id : record->entityIds())
      if (!id.isErased()) ids.append(id);
    record->close();
    return ids;
  }
  // The first leader of a block: its first and last vertex.
  static bool BlockLeader(const ZcDbObjectId& block, ZcGePoint3d& from, ZcGePoint3d& to) {
    for (const ZcDbObjectId& id : BlockContent(block)) {
      ZcDbLeader* leader = nullptr;
      // Opening through a ZcDbLeader pointer fails for entities of another class, which is how the
      // loop passes over lines and attributes until it finds a leader. If none is found, from and
      // to keep the caller's values.
      if (zcdbOpenObject(leader, id, ZcDb::kForRead) != Zcad::eOk) continue;
      from = leader->firstVertex();
      to = leader->lastVertex();
      leader->close();
      return true;
    }
    return false;
  }
  // Counts all records of the block table, including the model and paper space ones of an empty
  // drawing, so compare two counts instead of expecting zero. A table that cannot be opened gives
  // -1.
  int blockCount() {
    ZcDbBlockTable* table = nullptr;
    if (db()->getBlockTable(table, ZcDb::kForRead) != Zcad::eOk) return -1;
    const int n = table->recordIds().length();
    table->close();
    return n;
  }

 private:
  void makeSizeLayer(const wchar_t* name, short colour) {
    ZcDbLayerTableRecord* layer = nullptr;
    ASSERT_EQ(GetOrCreateLayer(name, layer), 0);
    SetLayerColor(layer, colour);
  }
  void makePiece(const ModelPiece& piece) {
    ZcDbObjectIdArray curves;
    const auto& p = piece.outline;
    for (size_t i = 0; i < p.size(); ++i) {
      const ZcGePoint3d& a = p[i];
      // The index wraps, so n points give n lines and the last one closes the outline.
      const ZcGePoint3d& b = p[(i + 1) % p.size()];
      curves.append(line(a.x, a.y, b.x, b.y));
    }
    // A local object that lives until makePiece returns, so the form, the grain line and the cut
    // line are all made during its lifetime.
    Kroja_Part_Drawer record(piece.name.c_str(), piece.mode);
    ASSERT_EQ(Kroja_Form(piece.name.c_str(), L"0").CreateFromCurves(curves), 0);
    // The grain line as "Kroja:Direction" draws it: from the second point to the first, in every size.
    if (piece.grain) {
      ASSERT_EQ(Kroja_Thread(piece.grainTo, piece.grainFrom).Draw(), 0);
    }
    if (piece.cutLine > 0) addCutLine(piece);
  }
  void addCutLine(const ModelPiece& piece) {
    // Start values beyond any real coordinate, so the first point replaces all four limits.
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    for (const ZcGePoint3d& q : piece.outline) {
      x0 = std::min(x0, q.x), y0 = std::min(y0, q.y), x1 = std::max(x1, q.x), y1 = std::max(y1, q.y);
    }
    const double d = piece.cutLine;
    auto* cut = new ZcDbPolyline;
    // The box grows by d on every side, hence 2 * d in width and height. An outline from (0, 0) to
    // (30, 10) with a cut line of 1 gives a box from (-1, -1) to (31, 11).
    const auto box = Rectangle(x0 - d, y0 - d, x1 - x0 + 2 * d, y1 - y0 + 2 * d);
    for (unsigned i = 0; i < 4; ++i) cut->addVertexAt(i, ZcGePoint2d(box[i].x, box[i].y));
    // Only four vertices are added; the closed flag supplies the fourth side.
    cut->setClosed(true);
    const ZcDbObjectId id = add(cut);
    ZcDbObjectIdArray ids;
    ids.append(id);
    ASSERT_EQ(Kroja_Form(piece.name.c_str(), L"40").AddEntities(ids), 0);
    // Done after AddEntities so that the line ends up on the primed layer of size 40, whatever
    // layer it had before.
    ASSERT_EQ(UI_Entity(id).setLayer(L"40'"), 0);
  }

  // The address of tag_ serves as a module handle of the fixture's own: no module is loaded, and
  // the value stays the same between registering and unregistering.
  HINSTANCE handle() { return reinterpret_cast<HINSTANCE>(&tag_); }
  ZcwinResource resource_{};
  ZcwinResourceTable table_{};
  int tag_ = 0;

 public:
  // One record per line: number, tab, text. A line break inside a text is written as a backslash
  // and an n, because a real one would end the record. Keep the newline after the last record too,
  // since RepositoryDialogTest appends further records directly behind it.
  static constexpr const char* kPlotTexts =
      "43160\tthe piece outline does not enclose an area\n"
      "44300\tThe model drawing cannot be read:\\n%s\n"
      "44301\tThe model drawing %s has no piece %s in size %s.\n"
      "44302\tThe piece %s of the model drawing %s has no grain line: it is laid out as drawn.\n"
      "44303\tThe layout file cannot be read:\\n%s\n"
      "44304\tThe layout file %s is refused: line %d is not what such a file holds. Nothing was changed.\n"
      "44305\tThe layout file %s was not written: \"%s\" holds a field separator or a line break.\n"
      "44306\tThe model drawing %s named in the layout file %s cannot be read: its entries have no piece name.\n"
      "44307\tThe layout file %s is refused: it is far larger than a layout file can be. Nothing was changed.\n"
      "44308\tThe layout file cannot be written:\\n%s\n"
      "44708\tThe repository file cannot be read:\\n%s\n"
      "44709\tThe repository file %s is refused: line %d is not what such a file holds. Nothing was changed.\n"
      "44710\tThe repository file %s was not written: \"%s\" holds a field separator or a line break.\n"
      "44711\tThe model drawing %s named in the repository file %s cannot be read: its entries have no piece name.\n"
      "44712\tThe repository file %s is refused: it is far larger than a repository file can be. Nothing was changed.\n"
      "44713\tThe repository file cannot be written:\\n%s\n";
};
