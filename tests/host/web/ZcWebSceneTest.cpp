// ZcWebSceneTest.cpp: the drawing as the page gets it, and the change sets that follow commands: only what
// was added, modified or erased travels; a layer change brings the layers.
#include <nlohmann/json.hpp>

#include "host/db/ZcDbCircle.h"
#include "host/db/ZcDbLayerTableRecord.h"
#include "host/db/ZcDbText.h"
#include "host/web/ZcWebScene.h"
#include "host/win/CString.h"
#include "tests/host/ed/DrawingFixture.h"

using json = nlohmann::json;

// Checks the JSON that ZcWebScene makes of a drawing. follow ties the scene to a database,
// drawingMessage describes all of it, and takeChangesMessage gives what happened since the last
// take and then starts afresh, so the order of edits and takes matters in these tests. The helpers
// name an entity as the messages do and edit it through an open, change and close.
class ZcWebSceneTest : public DrawingFixture {
 protected:
  // The messages carry handles without the first character of handleOf's text, so it is cut off
  // here before comparing.
  static std::string hex(const ZcDbObjectId& id) { return zcwinToUtf8(handleOf(id).substr(1)); }
  // Opens erased objects too, or the test could not bring an erased line back. The edit must not
  // close the object, as that is done here. A failed open ends only this helper, not the test that
  // called it.
  template <class T>
  void change(const ZcDbObjectId& id, const std::function<void(T*)>& edit) {
    T* object = nullptr;
    ASSERT_EQ(zcdbOpenObject(object, id, ZcDb::kForWrite, /*openErased=*/true), Zcad::eOk);
    edit(object);
    object->close();
  }
};

TEST_F(ZcWebSceneTest, TheWholeDrawingCarriesLayersAndPrimitives) {
  const ZcDbObjectId a = line(0, 0, 10, 5, L"Cut");
  auto* circle = new ZcDbCircle(ZcGePoint3d(50, 50, 0), ZcGeVector3d(0, 0, 1), 5);
  const ZcDbObjectId c = zced_kit::addToModelSpace(circle);
  change<ZcDbEntity>(c, [](ZcDbEntity* e) { e->setColorIndex(1); });
  zced_kit::addToModelSpace(new ZcDbText(ZcGePoint3d(20, 30, 0), L"Front", ZcDbObjectId(), 2.5, 0));
  ZcWebScene scene;
  scene.follow(db());
  const json m = json::parse(scene.drawingMessage());
  EXPECT_EQ(m["type"], "drawing");
  // Layers are looked up by name, so the test does not depend on their order; the entities below
  // are taken by index, in the order they were added.
  std::map<std::string, json> layers;
  for (const auto& l : m["layers"]) layers[l["name"]] = l;
  EXPECT_TRUE(layers.count("0") && layers.count("Cut"));
  ASSERT_EQ(m["entities"].size(), 3u);
  const json& l = m["entities"][0];
  EXPECT_EQ(l["h"], hex(a));
  EXPECT_EQ(l["l"], "Cut");
  EXPECT_FALSE(l.contains("c"));  // by layer: the page takes the layer's colour
  EXPECT_EQ(l["g"][0], json::parse(R"(["L",null,0,0,0,10,5])"));
  EXPECT_EQ(l["b"], json::parse("[0,0,10,5]"));
  const json& k = m["entities"][1];
  EXPECT_EQ(k["c"], "#ff0000");
  // The box runs from centre minus radius to centre plus radius: 50 - 5 = 45 on the left and 50 +
  // 5 = 55 at the top.
  EXPECT_NEAR(k["b"][0].get<double>(), 45, 1e-9);
  EXPECT_NEAR(k["b"][3].get<double>(), 55, 1e-9);
  EXPECT_EQ(k["g"], json::parse(R"([["C",null,50,50,5]])"));
  const json& t = m["entities"][2];  // a text: one primitive; its box holds the letters
  EXPECT_EQ(t["g"], json::parse(R"([["T",null,20,30,2.5,0,1,0,0,"Front"]])"));
  EXPECT_EQ(t["b"][1], 30);
  // The right edge depends on how wide the letters are, so it only has to lie well past the start
  // at x 20. The top is exact: 30 plus the height 2.5 gives 32.5.
  EXPECT_GT(t["b"][2].get<double>(), 25);
  EXPECT_EQ(t["b"][3], 32.5);
}

TEST_F(ZcWebSceneTest, ChangesCarryOnlyWhatChanged) {
  std::vector<ZcDbObjectId> ids;
  for (int i = 0; i < 100; ++i) ids.push_back(line(i, 0, i, 10));
  ZcWebScene scene;
  scene.follow(db());
  EXPECT_EQ(json::parse(scene.takeChangesMessage())["type"], "drawing");  // a new drawing is wholly new
  // Taking the message empties the scene's list. With nothing new the result is an empty string,
  // not an empty JSON object, so it must not be parsed.
  EXPECT_EQ(scene.takeChangesMessage(), "");

  // Three kinds of change before one take: a longer line, whose box top becomes 20, an erased one
  // and a new one. The first and last arrive as whole entities under "upsert", the erased one only
  // as its handle.
  change<ZcDbLine>(ids[3], [](ZcDbLine* l) { l->setEndPoint(ZcGePoint3d(3, 20, 0)); });
  change<ZcDbLine>(ids[7], [](ZcDbLine* l) { l->erase(); });
  const ZcDbObjectId added = line(0, 0, -5, -5);
  json m = json::parse(scene.takeChangesMessage());
  EXPECT_EQ(m["type"], "changes");
  EXPECT_FALSE(m.contains("layers"));
  ASSERT_EQ(m["upsert"].size(), 2u);
  EXPECT_EQ(m["upsert"][0]["h"], hex(ids[3]));
  EXPECT_EQ(m["upsert"][0]["b"][3], 20);
  EXPECT_EQ(m["upsert"][1]["h"], hex(added));
  EXPECT_EQ(m["erase"], json::array({hex(ids[7])}));

  // Undoing the erase brings the line back.
  change<ZcDbLine>(ids[7], [](ZcDbLine* l) { l->erase(false); });
  m = json::parse(scene.takeChangesMessage());
  ASSERT_EQ(m["upsert"].size(), 1u);
  EXPECT_EQ(m["upsert"][0]["h"], hex(ids[7]));

  // A layer switched off: the layers travel, no entity does.
  change<ZcDbLayerTableRecord>(db()->layerId(L"0"), [](ZcDbLayerTableRecord* l) { l->setIsOff(true); });
  m = json::parse(scene.takeChangesMessage());
  ASSERT_TRUE(m.contains("layers"));
  EXPECT_EQ(m["upsert"].size(), 0u);
  for (const auto& l : m["layers"]) {
    if (l["name"] == "0") {
      EXPECT_FALSE(l["on"].get<bool>());
    }
  }
}

TEST_F(ZcWebSceneTest, AnotherDrawingIsSentWhole) {
  line(0, 0, 1, 1);
  ZcWebScene scene;
  scene.follow(db());
  // Takes the first drawing's message, so that what comes next can only be due to the change of
  // drawing.
  scene.takeChangesMessage();
  zcDocManagerPtr()->newDocument();
  // The scene has to be told of the new drawing. The old line is not listed as erased; a whole
  // message with no entities replaces it.
  scene.follow(db());
  const json m = json::parse(scene.takeChangesMessage());
  EXPECT_EQ(m["type"], "drawing");
  EXPECT_EQ(m["entities"].size(), 0u);
}
