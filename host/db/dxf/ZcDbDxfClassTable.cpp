// ZcDbDxfClassTable.cpp: which database class reads which record of a file: record names to classes, and
// table names to symbol tables.
#include <string>
#include <unordered_map>

#include "host/db/ZcDb2dPolyline.h"
#include "host/db/ZcDbArc.h"
#include "host/db/ZcDbAttribute.h"
#include "host/db/ZcDbAttributeDefinition.h"
#include "host/db/ZcDbBlockReference.h"
#include "host/db/ZcDbBlockTableRecord.h"
#include "host/db/ZcDbCircle.h"
#include "host/db/ZcDbDictionary.h"
#include "host/db/ZcDbEllipse.h"
#include "host/db/ZcDbGroup.h"
#include "host/db/ZcDbLayerTableRecord.h"
#include "host/db/ZcDbLeader.h"
#include "host/db/ZcDbLine.h"
#include "host/db/ZcDbMText.h"
#include "host/db/ZcDbPoint.h"
#include "host/db/ZcDbPolyline.h"
#include "host/db/ZcDbRegion.h"
#include "host/db/ZcDbSpline.h"
#include "host/db/ZcDbSymbolTables.h"
#include "host/db/ZcDbTable.h"
#include "host/db/ZcDbText.h"
#include "host/db/ZcDbTextStyleTableRecord.h"
#include "host/db/ZcDbXrecord.h"
#include "host/db/dxf/ZcDbDxfSections.h"

namespace {

// Pairs each database class with a function that makes an empty object of it, so that a reader can
// turn a name from the file into an object. Records and symbol tables have separate lists because
// they are found by different names: records by the class's dxfName through a hash, tables by
// their tableName through a short search. Both lookups hand ownership to the caller and return
// null for an unknown name.
struct ClassEntry {
  ZcRxClass* (*desc)();
  ZcDbObject* (*make)();
};

// Only function addresses are stored, so desc is not called while the lists are initialised. The
// cast gives the makers of all classes the one return type that the pointer needs.
template <class T>
constexpr ClassEntry entry() {
  return {&T::desc, [] { return static_cast<ZcDbObject*>(new T); }};
}

// Records read by a class of the database; the record name is the class's own.
const ClassEntry kRecordClasses[] = {
    entry<ZcDbDictionary>(),
    entry<ZcDbXrecord>(),
    entry<ZcDbGroup>(),
    entry<ZcDbLayerTableRecord>(),
    entry<ZcDbLinetypeTableRecord>(),
    entry<ZcDbTextStyleTableRecord>(),
    entry<ZcDbViewTableRecord>(),
    entry<ZcDbRegAppTableRecord>(),
    entry<ZcDbDimStyleTableRecord>(),
    entry<ZcDbBlockTableRecord>(),
    entry<ZcDbLine>(),
    entry<ZcDbCircle>(),
    entry<ZcDbArc>(),
    entry<ZcDbEllipse>(),
    entry<ZcDbPolyline>(),
    entry<ZcDbSpline>(),
    entry<ZcDbPoint>(),
    entry<ZcDbText>(),
    entry<ZcDbMText>(),
    entry<ZcDbBlockReference>(),
    entry<ZcDbAttribute>(),
    entry<ZcDbAttributeDefinition>(),
    entry<ZcDbTable>(),
    entry<ZcDb2dPolyline>(),
    entry<ZcDb2dVertex>(),
    entry<ZcDbLeader>(),
    entry<ZcDbRegion>(),
};

// The table classes cannot be looked up by class name: ZcDbTextStyleTable has TABLE as its class
// name and STYLE as its table name.
const ClassEntry kTables[] = {
    entry<ZcDbLayerTable>(),  entry<ZcDbLinetypeTable>(), entry<ZcDbTextStyleTable>(), entry<ZcDbViewTable>(),
    entry<ZcDbRegAppTable>(), entry<ZcDbDimStyleTable>(), entry<ZcDbBlockTable>(),
};

}  // namespace

std::unique_ptr<ZcDbObject> zcdbDxfNewObject(std::wstring_view recordName) {
  // Looked up once per record of the file: a hash by name.
  static const std::unordered_map<std::wstring, ZcDbObject* (*)()> byName = [] {
    std::unordered_map<std::wstring, ZcDbObject* (*)()> map;
    // emplace keeps the first entry for a name, so a class listed later cannot replace an earlier
    // one.
    for (const ClassEntry& e : kRecordClasses) map.emplace(e.desc()->dxfName(), e.make);
    return map;
  }();
  // The map is searched with a std::wstring, and reusing one per thread saves building a new
  // string for each record.
  thread_local std::wstring key;
  key.assign(recordName);
  auto found = byName.find(key);
  return found == byName.end() ? nullptr : std::unique_ptr<ZcDbObject>(found->second());
}

std::unique_ptr<ZcDbObject> zcdbDxfNewTable(std::wstring_view tableName) {
  for (const ClassEntry& e : kTables) {
    // The name is asked of an object, so one is made for each try and dropped if it does not
    // match. For STYLE, the layer and linetype tables are made and discarded before the third
    // entry fits.
    std::unique_ptr<ZcDbObject> table(e.make());
    // The cast is unchecked, so each class in kTables must derive from ZcDbSymbolTable.
    if (tableName == static_cast<ZcDbSymbolTable*>(table.get())->tableName()) return table;
  }
  return nullptr;
}
