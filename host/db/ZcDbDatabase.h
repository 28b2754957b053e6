// ZcDbDatabase.h: one drawing — its objects by id and handle, the symbol tables and root dictionaries,
// drawing defaults, the undo journal, cloning between blocks and databases, and the preview thumbnail.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/db/ZcCmColor.h"
#include "host/db/ZcDb.h"
#include "host/db/ZcDbChunkedStore.h"
#include "host/db/ZcDbHeaderVars.h"
#include "host/db/ZcDbIdMapping.h"
#include "host/db/ZcDbObject.h"
#include "host/db/ZcDbUndoJournal.h"
#include "host/ge/ZcGeMatrix3d.h"
#include "host/ge/ZcGePoint3d.h"

class ZcDbBlockTable;
class ZcDbLayerTable;
class ZcDbTextStyleTable;
class ZcDbLinetypeTable;
class ZcDbViewTable;
class ZcDbRegAppTable;
class ZcDbDimStyleTable;
class ZcDbDictionary;
class ZcDbSymbolTable;
class ZcDbDatabaseReactor;

// What a sweep over a drawing asks of an object, kept beside its stub in a dense array of its chunk, so that the
// sweep reads a byte an object: copies of the object's own (kept by the object) and the transient mark.
struct ZcDbStubFlags {
  bool entity : 1 = false;     // the object exists and is an entity
  bool erased : 1 = false;
  bool reactors : 1 = false;   // it has persistent reactors
  bool transient : 1 = false;  // transient graphics: see zcdbSetTransient
};

// The database's record of one object: the object itself once it exists (a placeholder has none yet: a
// reference read from a file before its object). Its database and flags are kept by its chunk of the store.
struct ZcDbStub {
  using Store = ZcDbChunkedStore<ZcDbStub, ZcDbStubFlags, ZcDbDatabase>;
  std::unique_ptr<ZcDbObject> object;
  ZcDbHandle handle;
  ZcDbDatabase* database() const { return Store::ownerOf(this); }
  ZcDbStubFlags& flags() const { return Store::tagOf(this); }
};
static_assert(sizeof(ZcDbStub) == 16 && sizeof(ZcDbStubFlags) == 1);

class ZcDbDatabase {
 public:
  // With buildDefaultDrawing the new drawing has its tables, layers "0" and "DEFPOINTS", model and paper
  // space, the standard linetypes, text style and dimension style, the application "ACAD" and the root
  // dictionaries; without it the database is empty, for a file reader to fill. A database that no document
  // owns is a side database (noDocument).
  explicit ZcDbDatabase(bool buildDefaultDrawing = true, bool noDocument = false);
  ZcDbDatabase(const ZcDbDatabase&) = delete;
  ZcDbDatabase& operator=(const ZcDbDatabase&) = delete;
  ~ZcDbDatabase();

  bool isSideDatabase() const { return m_noDocument; }

  // ---- tables and root dictionaries
  ZcDbObjectId blockTableId() const { return m_blockTable; }
  ZcDbObjectId layerTableId() const { return m_layerTable; }
  ZcDbObjectId textStyleTableId() const { return m_textStyleTable; }
  ZcDbObjectId linetypeTableId() const { return m_linetypeTable; }
  ZcDbObjectId viewTableId() const { return m_viewTable; }
  ZcDbObjectId regAppTableId() const { return m_regAppTable; }
  ZcDbObjectId dimStyleTableId() const { return m_dimStyleTable; }
  ZcDbObjectId namedObjectsDictionaryId() const { return m_nod; }
  // The "ACAD_GROUP" entry of the named-objects dictionary (null when missing).
  ZcDbObjectId groupDictionaryId() const;
  ZcDbObjectId modelSpaceId() const;
  ZcDbObjectId paperSpaceId() const;
  ZcDbObjectId layerZero() const;

  Zcad::ErrorStatus getBlockTable(ZcDbBlockTable*& table, ZcDb::OpenMode mode) const;
  Zcad::ErrorStatus getLayerTable(ZcDbLayerTable*& table, ZcDb::OpenMode mode) const;
  Zcad::ErrorStatus getTextStyleTable(ZcDbTextStyleTable*& table, ZcDb::OpenMode mode) const;
  Zcad::ErrorStatus getLinetypeTable(ZcDbLinetypeTable*& table, ZcDb::OpenMode mode) const;
  Zcad::ErrorStatus getViewTable(ZcDbViewTable*& table, ZcDb::OpenMode mode) const;
  Zcad::ErrorStatus getRegAppTable(ZcDbRegAppTable*& table, ZcDb::OpenMode mode) const;
  Zcad::ErrorStatus getDimStyleTable(ZcDbDimStyleTable*& table, ZcDb::OpenMode mode) const;
  Zcad::ErrorStatus getNamedObjectsDictionary(ZcDbDictionary*& dict, ZcDb::OpenMode mode) const;
  Zcad::ErrorStatus getGroupDictionary(ZcDbDictionary*& dict, ZcDb::OpenMode mode) const;

  // A file reader names the roots it read (the class of the table tells which table it is).
  Zcad::ErrorStatus setSymbolTable(const ZcDbObjectId& tableId);
  void setNamedObjectsDictionary(const ZcDbObjectId& id) { m_nod = id; }

  // Looks a symbol up by name (without regard to case): a layer, block, text style, application.
  ZcDbObjectId layerId(const wchar_t* name) const;
  ZcDbObjectId blockId(const wchar_t* name) const;
  ZcDbObjectId textStyleId(const wchar_t* name) const;
  bool isRegApp(const wchar_t* name) const;
  // Adds an application to the application table unless it is there.
  Zcad::ErrorStatus registerApp(const wchar_t* name);
  // Adds a layer with default properties unless it is there; answers its id.
  ZcDbObjectId getOrCreateLayer(const wchar_t* name);

  // ---- objects
  // Makes `obj` resident (new handle, owned by the database, open for write: the caller closes it).
  Zcad::ErrorStatus addZcDbObject(ZcDbObjectId& id, ZcDbObject* obj);
  // Looks a handle up; with create a placeholder id is made for a handle not seen yet (file reading).
  Zcad::ErrorStatus getObjectId(ZcDbObjectId& id, bool createIfNotFound, const ZcDbHandle& handle);
  ZcDbObjectId idForHandle(uint64_t handle, bool create);
  // File reading: puts `obj` behind the id of its handle (closed, owner set). eDuplicateKey when an object
  // with that handle exists already.
  Zcad::ErrorStatus addObjectWithHandle(ZcDbObject* obj, const ZcDbHandle& handle, const ZcDbObjectId& owner,
                                        ZcDbObjectId* id = nullptr);
  // The next free handle; setting it lower than a handle in use is refused (the seed stays).
  ZcDbHandle handseed() const { return m_handseed; }
  void setHandseed(const ZcDbHandle& seed);
  ZcDbHandle allocateHandle();
  // Every object (placeholders skipped), in the order of their handles' creation.
  template <class F>
  void forEachObject(F&& fn) const {
    for (const ZcDbStub& s : m_stubs)
      if (s.object) fn(ZcDbObjectId::fromStub(const_cast<ZcDbStub*>(&s)), s.object.get());
  }
  int numberOfObjects() const;
  // The object behind an id, without the open protocol (host-internal use; asserts it exists).
  static ZcDbObject* objectOf(const ZcDbObjectId& id);

  // ---- defaults for new entities. Every change goes through the undo journal, so U takes it back.
  ZcDbObjectId clayer() const { return m_header.clayer; }
  // eInvalidLayer for anything but a layer of this drawing; eWasErased for a layer that was erased.
  Zcad::ErrorStatus setClayer(const ZcDbObjectId& layer);
  ZcCmColor cecolor() const { return m_header.cecolor; }
  void setCecolor(const ZcCmColor& c) { changeHeader().cecolor = c; }
  std::wstring celtype() const { return m_header.celtype; }
  void setCeltype(const std::wstring& name) { changeHeader().celtype = name; }
  double celtscale() const { return m_header.celtscale; }
  void setCeltscale(double s) { changeHeader().celtscale = s; }
  ZcDb::LineWeight celweight() const { return m_header.celweight; }
  void setCelweight(ZcDb::LineWeight w) { changeHeader().celweight = w; }
  ZcDbObjectId textstyle() const { return m_header.textstyle; }
  void setTextstyle(const ZcDbObjectId& style) { changeHeader().textstyle = style; }
  double textsize() const { return m_header.textsize; }
  void setTextsize(double size) { changeHeader().textsize = size; }
  double ltscale() const { return m_header.ltscale; }
  void setLtscale(double s) { changeHeader().ltscale = s; }
  int insunits() const { return m_header.insunits; }
  void setInsunits(int units) { changeHeader().insunits = units; }
  double dimasz() const { return m_header.dimasz; }
  void setDimasz(double v) { changeHeader().dimasz = v; }
  double dimscale() const { return m_header.dimscale; }
  void setDimscale(double v) { changeHeader().dimscale = v; }
  // All of them at once (the undo journal saves and restores them so).
  const ZcDbHeaderVars& headerVars() const { return m_header; }
  void restoreHeaderVars(const ZcDbHeaderVars& vars) { m_header = vars; }

  // ---- preview thumbnail: a device-independent bitmap (BMP without its 14-byte file header)
  const std::vector<uint8_t>& thumbnailBitmap() const { return m_thumbnail; }
  void setThumbnailBitmap(std::vector<uint8_t> bmp) { m_thumbnail = std::move(bmp); }

  // ---- undo journal
  ZcDbUndoJournal& undoJournal() { return *m_journal; }
  const ZcDbUndoJournal& undoJournal() const { return *m_journal; }

  // ---- change notification (ZcDbDatabaseReactor.h): the one place where changes of objects are reported
  void addReactor(ZcDbDatabaseReactor* reactor);
  void removeReactor(ZcDbDatabaseReactor* reactor);
  // Objects and the journal report here; nearly free while nobody listens.
  void noteObjectModified(const ZcDbObject* obj) const {
    if (!m_reactors.empty()) tellModified(obj);
  }

  // ---- cloning. Source objects must be closed. The map collects (source, clone) pairs.
  // Copies the objects with what they own into `owner` (a block record of the same database); the copies'
  // references to each other are translated, references to other objects kept.
  Zcad::ErrorStatus deepCloneObjects(const ZcDbObjectIdArray& ids, const ZcDbObjectId& owner,
                                     ZcDbIdMapping& idMap, bool deferXlation = false);
  // Copies objects of another database into `owner` of this one (a block record), bringing the layers,
  // blocks and styles they need; named records that exist here already are used as they are (kDrcIgnore)
  // or replaced (kDrcReplace).
  Zcad::ErrorStatus wblockCloneObjects(const ZcDbObjectIdArray& ids, const ZcDbObjectId& owner,
                                       ZcDbIdMapping& idMap, ZcDb::DuplicateRecordCloning drc,
                                       bool deferXlation = false);
  // Inserts the model space of `source` as a new block definition named `blockName`; answers its id.
  Zcad::ErrorStatus insert(ZcDbObjectId& blockId, const wchar_t* blockName, ZcDbDatabase* source,
                           bool preserveSourceDatabase = true);

  // ---- files (drawing files are DXF; implemented by the file layer)
  // Reads a drawing file into this database (built without default contents); on failure nothing of the file
  // stays and lastFileError() names the line where reading failed.
  Zcad::ErrorStatus readDxfFile(const wchar_t* path);
  // Writes the drawing: a temporary file beside the target renamed over it.
  Zcad::ErrorStatus saveAs(const wchar_t* path);
  const std::wstring& lastFileError() const { return m_fileError; }
  void setLastFileError(std::wstring text) { m_fileError = std::move(text); }
  const std::wstring& filename() const { return m_filename; }
  void setFilename(std::wstring path) { m_filename = std::move(path); }

  // Exchanges the whole contents with another database (a file is read into a fresh database and swapped
  // in only when reading succeeded). Ids stay with their objects.
  void swapContents(ZcDbDatabase& other);

  // ---- internal
  void buildDefaultDrawing();
  // Resident objects that never got a handle record: owned by the database.
  ZcDbStub* newStub(const ZcDbHandle& handle);
  // Whether any object is transient graphics now: while none is, a selection need not ask each object.
  bool hasTransientObjects() const { return m_transientObjects != 0; }
  void countTransient(bool becameTransient) { m_transientObjects += becameTransient ? 1 : -1; }

 private:
  // The header variables, for a change the journal has been told of.
  ZcDbHeaderVars& changeHeader() {
    m_journal->recordHeaderChange();
    return m_header;
  }
  ZcDbObjectId symbolIdIn(const ZcDbObjectId& table, const wchar_t* name) const;
  Zcad::ErrorStatus cloneInto(const ZcDbObjectIdArray& ids, const ZcDbObjectId& owner, ZcDbIdMapping& idMap,
                              ZcDb::DuplicateRecordCloning drc, bool acrossDatabases);

  ZcDbStub::Store m_stubs{this};
  std::unordered_map<uint64_t, ZcDbStub*> m_byHandle;
  ZcDbHandle m_handseed{1};
  uint64_t m_maxHandle = 0;  // the largest handle in use (the seed stays above it)
  bool m_noDocument = false;
  size_t m_transientObjects = 0;  // stubs marked transient

  ZcDbObjectId m_blockTable, m_layerTable, m_textStyleTable, m_linetypeTable, m_viewTable, m_regAppTable,
      m_dimStyleTable, m_nod;

  ZcDbHeaderVars m_header;

  void tellModified(const ZcDbObject* obj) const;

  std::vector<ZcDbDatabaseReactor*> m_reactors;
  std::vector<uint8_t> m_thumbnail;
  std::unique_ptr<ZcDbUndoJournal> m_journal;
  std::wstring m_fileError;
  std::wstring m_filename;
};

// The working database of the host (the current document's drawing); set by the document manager.
class ZcDbHostApplicationServices {
 public:
  ZcDbDatabase* workingDatabase() const { return m_working; }
  void setWorkingDatabase(ZcDbDatabase* db) { m_working = db; }

 private:
  ZcDbDatabase* m_working = nullptr;
};
ZcDbHostApplicationServices* zcdbHostApplicationServices();

// Transient graphics: an entity of the drawing that shows a command's live preview (a dragged symbol, a
// measured length). The renderer draws it; selection, object snap and drawing files never see it, and a
// clone of it is an ordinary entity. eNullObjectId or eInvalidObjectId for an id without an object.
Zcad::ErrorStatus zcdbSetTransient(const ZcDbObjectId& id, bool transient);
