// ZcWebScene.h: the drawing as the page draws it — layers and model-space entities turned into JSON
// primitives (strokes, dots, texts, fills) in drawing units — and the changes since the page last heard.
#pragma once

#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

#include "host/db/ZcDbDatabaseReactor.h"
#include "host/db/ZcDbObjectId.h"

class ZcDbDatabase;
class ZcDbEntity;

// Follows one database through its reactor; everything runs on the editor's thread.
class ZcWebScene : public ZcDbDatabaseReactor {
 public:
  ZcWebScene() = default;
  ~ZcWebScene() override;
  ZcWebScene(const ZcWebScene&) = delete;
  ZcWebScene& operator=(const ZcWebScene&) = delete;

  // Follows `db` from now on (null: none); a new database counts as wholly changed.
  void follow(ZcDbDatabase* db);
  ZcDbDatabase* database() const { return db_; }

  // {"type":"drawing","layers":[...],"entities":[...]}: everything, for a page that just connected.
  std::string drawingMessage() const;
  // The same in parts for the page to take in while the next is written: the "drawing" message with the
  // first `perMessage` entities, then {"type":"more","entities":[...]} messages with the rest.
  using MessageSink = std::function<void(const std::string&)>;
  void drawingMessages(const MessageSink& sink, size_t perMessage = kEntitiesPerMessage) const;
  // {"type":"changes",...} with what was added, modified or erased since the last call (the whole drawing
  // when its contents were exchanged); empty when nothing changed.
  std::string takeChangesMessage();
  // The same to a sink, a whole drawing in parts.
  void takeChangesMessages(const MessageSink& sink);
  static constexpr size_t kEntitiesPerMessage = 8000;
  bool hasChanges() const { return everything_ || layers_ || blocks_ || !changed_.empty(); }
  // The next change set is the whole drawing (a new database, contents exchanged).
  bool wholeDrawingPending() const { return everything_; }

  // One entity's record, as both messages carry it:
  // {"h":HANDLE,"l":LAYER,"c":COLOUR,"t":1,"b":BOX,"g":[...]}.
  static void appendEntity(std::string& out, ZcDbDatabase* db, const ZcDbEntity* entity);

  void objectModified(const ZcDbDatabase* db, const ZcDbObject* obj) override;
  void contentsReplaced(const ZcDbDatabase* db) override;
  void databaseToBeDestroyed(const ZcDbDatabase* db) override;

 private:
  void appendLayers(std::string& out) const;
  void appendModelSpace(std::string& out, bool onlyReferences) const;
  void afterWhole();
  void forget();

  ZcDbDatabase* db_ = nullptr;
  ZcDbObjectId modelSpace_;
  std::unordered_set<ZcDbObjectId> changed_;  // model-space entities
  std::vector<ZcDbObjectId> order_;           // changed_ in the order the changes came
  bool everything_ = false;
  bool layers_ = false;  // a layer's colour or visibility, which block parts were drawn with
  bool blocks_ = false;  // a block definition: every reference is sent again
};

// "#rrggbb" of a colour index of the palette; 7 (and anything out of range) is the ink colour, black.
std::string zcwebPaletteColour(int index);
