// RenderTest.cpp: a small drawing rendered to each format and to pixels — colours by layer, windows,
// layers switched off, texts and block attributes, the thumbnail bitmap, and failures.
#include <cairo.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/db/ZcDbAttribute.h"
#include "host/db/ZcDbAttributeDefinition.h"
#include "host/db/ZcDbBlockReference.h"
#include "host/db/ZcDbBlockTableRecord.h"
#include "host/db/ZcDbCircle.h"
#include "host/db/ZcDbDatabase.h"
#include "host/db/ZcDbLayerTableRecord.h"
#include "host/db/ZcDbLine.h"
#include "host/db/ZcDbPolyline.h"
#include "host/db/ZcDbRegion.h"
#include "host/db/ZcDbSpline.h"
#include "host/db/ZcDbSymbolTables.h"
#include "host/db/ZcDbText.h"
#include "host/render/ZcRender.h"
#include "host/render/ZcRenderPainter.h"
#include "host/win/CString.h"

namespace fs = std::filesystem;

namespace {

struct Pixel {
  std::uint8_t r, g, b;
};

// Counts of pixels by kind in an RGB buffer.
struct Census {
  int red = 0, dark = 0, white = 0, other = 0;
};

Census census(const std::vector<std::uint8_t>& rgb) {
  Census c;
  for (size_t i = 0; i + 2 < rgb.size(); i += 3) {
    const int r = rgb[i], g = rgb[i + 1], b = rgb[i + 2];
    if (r > 200 && g < 90 && b < 90) ++c.red;
    else if (r < 90 && g < 90 && b < 90) ++c.dark;
    else if (r > 245 && g > 245 && b > 245) ++c.white;
    else ++c.other;
  }
  return c;
}

class Render : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("kroja-render-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir);
    db = std::make_unique<ZcDbDatabase>();
    // Black line on layer 0 at the left, a red circle (by its layer) at the right, a text below the line.
    add(new ZcDbLine({0, 0, 0}, {100, 100, 0}));
    const ZcDbObjectId red = db->getOrCreateLayer(L"CZERWONA");
    {
      ZcDbObjectPointer<ZcDbLayerTableRecord> layer(red, ZcDb::kForWrite);
      layer->setColor(ZcCmColor::fromIndex(1));
    }
    auto* circle = new ZcDbCircle({300, 50, 0}, {0, 0, 1}, 40);
    circle->setLayer(L"CZERWONA");
    add(circle);
  }
  void TearDown() override { fs::remove_all(dir); }

  ZcDbObjectId add(ZcDbEntity* entity) {
    ZcDbObjectPointer<ZcDbBlockTableRecord> space(db->modelSpaceId(), ZcDb::kForWrite);
    ZcDbObjectId id;
    EXPECT_EQ(space->appendZcDbEntity(id, entity), Zcad::eOk);
    entity->close();
    return id;
  }
  std::wstring path(const char* name) const { return zcwinFromUtf8((dir / name).string()); }
  std::string head(const char* name, size_t n) const {
    std::ifstream in(dir / name, std::ios::binary);
    std::string s(n, '\0');
    in.read(s.data(), static_cast<std::streamsize>(n));
    return s.substr(0, static_cast<size_t>(in.gcount()));
  }

  fs::path dir;
  std::unique_ptr<ZcDbDatabase> db;
};

}  // namespace

// cairo's toy font faces keep font-configuration patterns for the life of the process; the leak checker
// of sanitizer builds is told so, and still sees every leak of ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\nleak:libcairo.so\n"; }

TEST_F(Render, EachFormatWritesItsKindOfFile) {
  ZcRenderOptions options;
  options.width = 400;
  const struct {
    const char* name;
    const char* magic;
  } cases[] = {{"out.svg", "<?xml"}, {"out.PNG", "\x89PNG"}, {"out.pdf", "%PDF"}};
  for (const auto& c : cases) {
    ASSERT_EQ(zcrenderDrawing(db.get(), path(c.name).c_str(), options), Zcad::eOk) << c.name;
    EXPECT_EQ(head(c.name, std::strlen(c.magic)), c.magic) << c.name;
    EXPECT_GT(fs::file_size(dir / c.name), 200u) << c.name;
  }
  EXPECT_NE(head("out.svg", 4096).find("<svg"), std::string::npos);

  // The PNG has the page size: the drawing is 340 x 100 units, so 400 wide keeps its proportions.
  cairo_surface_t* png = cairo_image_surface_create_from_png((dir / "out.PNG").c_str());
  ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(cairo_image_surface_get_width(png), 400);
  EXPECT_NEAR(cairo_image_surface_get_height(png), 20 + 380 * 100.0 / 340, 1.5);
  // And it shows the drawing: the red circle and the black line on white paper.
  std::vector<std::uint8_t> rgb;
  cairo_surface_flush(png);
  const unsigned char* data = cairo_image_surface_get_data(png);
  for (int y = 0; y < cairo_image_surface_get_height(png); ++y) {
    for (int x = 0; x < cairo_image_surface_get_width(png); ++x) {
      std::uint32_t px = reinterpret_cast<const std::uint32_t*>(data + y * cairo_image_surface_get_stride(png))[x];
      rgb.insert(rgb.end(), {std::uint8_t(px >> 16), std::uint8_t(px >> 8), std::uint8_t(px)});
    }
  }
  cairo_surface_destroy(png);
  Census shown = census(rgb);
  EXPECT_GT(shown.red, 100);
  EXPECT_GT(shown.dark, 100);
  EXPECT_GT(shown.white, 10 * (shown.red + shown.dark));
}

TEST_F(Render, ColoursComeFromLayersAndTheWindowCropsTheRest) {
  Census all = census(zcrenderPixels(db.get(), 400, 150));
  EXPECT_GT(all.red, 100);   // the circle, red by its layer
  EXPECT_GT(all.dark, 100);  // the line, colour 7 drawn black on paper
  EXPECT_GT(all.white, 400 * 150 * 8 / 10);

  ZcRenderOptions window;
  window.useWindow = true;
  window.windowMin = {250, 0, 0};
  window.windowMax = {350, 100, 0};
  Census right = census(zcrenderPixels(db.get(), 200, 200, window));
  EXPECT_GT(right.red, all.red);  // the circle fills more of the page
  EXPECT_EQ(right.dark, 0);       // the line lies outside the window

  {
    ZcDbObjectPointer<ZcDbLayerTableRecord> layer(db->layerId(L"CZERWONA"), ZcDb::kForWrite);
    layer->setIsOff(true);
  }
  EXPECT_EQ(census(zcrenderPixels(db.get(), 400, 150)).red, 0);
}

TEST_F(Render, TextsPolylinesSplinesAndBlockAttributesLeaveInk) {
  auto inkIn = [&](double x0, double y0, double x1, double y1) {
    ZcRenderOptions window;
    window.useWindow = true;
    window.windowMin = {x0, y0, 0};
    window.windowMax = {x1, y1, 0};
    window.margin = 0;
    const Census c = census(zcrenderPixels(db.get(), 200, 200, window));
    return c.dark + c.red + c.other;
  };
  EXPECT_EQ(inkIn(0, 200, 100, 300), 0);  // nothing there yet

  add(new ZcDbText({0, 200, 0}, L"Przód", ZcDbObjectId(), 20, 0));
  EXPECT_GT(inkIn(0, 195, 100, 230), 50);

  auto* polyline = new ZcDbPolyline;
  polyline->addVertexAt(0, {200, 200}, 1.0);  // a half circle from (200,200) to (260,200)
  polyline->addVertexAt(1, {260, 200});
  add(polyline);
  EXPECT_GT(inkIn(200, 170, 260, 200), 20);  // the arc bulges below the chord

  ZcGePoint3dArray fit;
  for (const ZcGePoint3d& p : {ZcGePoint3d{400, 200, 0}, ZcGePoint3d{450, 260, 0}, ZcGePoint3d{500, 200, 0}})
    fit.append(p);
  add(new ZcDbSpline(fit));
  EXPECT_GT(inkIn(430, 230, 470, 280), 10);

  // A block with one attribute definition, referenced once with its attribute filled.
  ZcDbObjectId blockId;
  {
    ZcDbBlockTable* table = nullptr;
    ASSERT_EQ(db->getBlockTable(table, ZcDb::kForWrite), Zcad::eOk);
    auto* block = new ZcDbBlockTableRecord;
    block->setName(L"OPIS");
    ASSERT_EQ(table->add(blockId, block), Zcad::eOk);
    ZcDbObjectId inner;
    auto* line = new ZcDbLine({0, 0, 0}, {10, 0, 0});
    block->appendZcDbEntity(inner, line);
    line->close();
    block->close();
    table->close();
  }
  auto* ref = new ZcDbBlockReference({600, 200, 0}, blockId);
  ref->setLayer(L"CZERWONA");  // the block's layer-0 line takes the reference's red
  const ZcDbObjectId refId = add(ref);
  {
    ZcDbObjectPointer<ZcDbBlockReference> open(refId, ZcDb::kForWrite);
    auto* attribute = new ZcDbAttribute;
    attribute->setTag(L"NAZWA");
    attribute->setTextString(L"Tył");
    attribute->setPosition({600, 220, 0});
    attribute->setHeight(15);
    ZcDbObjectId attId;
    ASSERT_EQ(open->appendAttribute(attId, attribute), Zcad::eOk);
    attribute->close();
  }
  EXPECT_GT(inkIn(595, 195, 615, 205), 10);   // the block's line
  {
    ZcRenderOptions window;
    window.useWindow = true;
    window.windowMin = {595, 195, 0};
    window.windowMax = {615, 205, 0};
    window.lineWidth = 4;  // full-strength pixels, not a faint antialiased pair of rows
    EXPECT_GT(census(zcrenderPixels(db.get(), 200, 200, window)).red, 10);
  }
  EXPECT_GT(inkIn(595, 215, 660, 240), 30);   // the attribute's text
}

TEST_F(Render, RegionsAreFilledLightly) {
  ZcDbCircle boundary({150, 300, 0}, {0, 0, 1}, 30);
  ZcDbVoidPtrArray curves, regions;
  curves.append(&boundary);
  ASSERT_EQ(ZcDbRegion::createFromCurves(curves, regions), Zcad::eOk);
  ASSERT_EQ(regions.length(), 1);
  auto* region = static_cast<ZcDbRegion*>(regions[0]);
  region->setLayer(L"CZERWONA");
  add(region);
  ZcRenderOptions window;
  window.useWindow = true;
  window.windowMin = {120, 270, 0};
  window.windowMax = {180, 330, 0};
  const std::vector<std::uint8_t> rgb = zcrenderPixels(db.get(), 100, 100, window);
  const std::uint8_t* centre = &rgb[(50 * 100 + 50) * 3];
  EXPECT_GT(centre[0], 230);  // a light red: red stays high, green and blue drop a little
  EXPECT_LT(centre[1], 240);
  EXPECT_GT(centre[1], 150);
  EXPECT_GT(census(rgb).red, 50);  // the outline in full colour
}

TEST(RenderPolyline, BulgesBecomeArcsThroughTheRightSide) {
  ZcDbPolyline polyline;
  polyline.addVertexAt(0, {0, 0}, 1.0);
  polyline.addVertexAt(1, {2, 0}, -1.0);
  polyline.addVertexAt(2, {4, 0});
  const std::vector<ZcGePoint3d> pts = zcrenderPolylinePoints(&polyline, 0.1);
  ASSERT_GT(pts.size(), 20u);
  EXPECT_EQ(pts.front().x, 0);
  EXPECT_EQ(pts.back().x, 4);
  for (const ZcGePoint3d& p : pts) {
    // Positive bulge: counter-clockwise from (0,0) to (2,0), i.e. below; negative: above.
    const double cx = p.x <= 2 ? 1 : 3;
    EXPECT_NEAR(std::hypot(p.x - cx, p.y), 1.0, 1e-9);
    if (p.x > 0.01 && p.x < 1.99) {
      EXPECT_LT(p.y, 0);
    }
    if (p.x > 2.01 && p.x < 3.99) {
      EXPECT_GT(p.y, 0);
    }
  }
}

TEST_F(Render, ThumbnailIsADeviceIndependentBitmap) {
  const std::vector<std::uint8_t> dib = zcrenderThumbnail(db.get(), 63, 40);
  auto u32 = [&](size_t at) {
    return static_cast<std::uint32_t>(dib[at] | (dib[at + 1] << 8) | (dib[at + 2] << 16) | (dib[at + 3] << 24));
  };
  ASSERT_GE(dib.size(), 40u);
  EXPECT_EQ(u32(0), 40u);
  EXPECT_EQ(u32(4), 63u);
  EXPECT_EQ(u32(8), 40u);
  EXPECT_EQ(dib[14], 24);
  const size_t row = (63 * 3 + 3) & ~3u;  // 192
  EXPECT_EQ(dib.size(), 40 + row * 40);
  int red = 0;
  for (size_t y = 0; y < 40; ++y) {
    for (size_t x = 0; x < 63; ++x) {
      const std::uint8_t* bgr = &dib[40 + y * row + x * 3];
      if (bgr[2] > 200 && bgr[1] < 90 && bgr[0] < 90) ++red;
    }
  }
  EXPECT_GT(red, 5);
  EXPECT_EQ(zcrenderUpdateThumbnail(db.get()), Zcad::eOk);
  EXPECT_EQ(db->thumbnailBitmap().size(), 40 + ((160 * 3 + 3) & ~3u) * 120);
}

TEST_F(Render, FailuresAreReported) {
  EXPECT_EQ(zcrenderDrawing(db.get(), path("out.bmp").c_str()), Zcad::eInvalidInput);
  EXPECT_EQ(zcrenderDrawing(db.get(), path("no/such/dir/out.png").c_str()), Zcad::eFileAccessErr);
  EXPECT_EQ(zcrenderDrawing(db.get(), path("no/such/dir/out.svg").c_str()), Zcad::eFileAccessErr);
  EXPECT_EQ(zcrenderDrawing(nullptr, path("out.png").c_str()), Zcad::eNoDatabase);
  // An empty drawing is a blank page, not a failure.
  ZcDbDatabase empty;
  ASSERT_EQ(zcrenderDrawing(&empty, path("empty.png").c_str()), Zcad::eOk);
  const Census c = census(zcrenderPixels(&empty, 50, 50));
  EXPECT_EQ(c.white, 2500);
}
