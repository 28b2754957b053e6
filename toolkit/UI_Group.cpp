// UI_Group.cpp: groups through the group dictionary and the data lists of their members.
#include "toolkit/UI_Group.h"

#include <cwchar>

#include "host/db/ZcDbDatabase.h"
#include "host/db/ZcDbDictionary.h"
#include "host/db/ZcDbEntityNames.h"
#include "toolkit/OpenedObject.h"
#include "toolkit/ToolkitStatus.h"
#include "toolkit/UI_Entity.h"

namespace {

// Whether the object's data list carries the group's subclass marker.
bool IsGroup(const ZcDbObjectId& id) {
  // Looks at the data list instead of opening the object, so an id of any kind can be asked about.
  // The walk stops at the first matching marker, and the list is released on the way out.
  ads_name name;
  if (!id.isValid() || zcdbGetAdsName(name, id) != Zcad::eOk) return false;
  resbuf* data = zcdbEntGet(name);
  bool group = false;
  for (const resbuf* rb = data; rb && !group; rb = rb->rbnext)
    group = rb->restype == 100 && rb->resval.rstring && std::wcscmp(rb->resval.rstring, L"AcDbGroup") == 0;
  zcutRelRb(data);
  return group;
}

ZcDbGroup* ClosedGroup(const ZcDbObjectId& id) {
  OpenedObject<ZcDbGroup> group(id, ZcDb::kForRead);
  return group.get();
}

}  // namespace

// The object itself is tested before its memberships. Without that order a group's id would be
// treated as an entity and searched for a group it belongs to.
UI_Group::UI_Group(const ZcDbObjectId& id) {
  ZcDbObjectId groupId;
  if (IsGroup(id)) {
    group = ClosedGroup(id);
  } else if (UI_Entity(id).getGroupId(groupId)) {
    group = ClosedGroup(groupId);
  }
}

// The wrapper changes only on success; after false it still holds whatever it held before. A null
// name or missing database is caught before the dictionary is opened, so nothing needs closing
// there.
bool UI_Group::Create(const wchar_t* name, ZcDbDatabase* db) {
  if (!db) db = zcdbHostApplicationServices()->workingDatabase();
  ZcDbDictionary* groups = nullptr;
  if (!db || !name || db->getGroupDictionary(groups, ZcDb::kForWrite) != Zcad::eOk) return false;
  if (groups->has(name)) {  // storing under a used name would erase the group there (a piece)
    groups->close();
    return false;
  }
  auto* made = new ZcDbGroup(L"", /*selectable=*/true);
  ZcDbObjectId id;
  // Until setAt succeeds the new group is owned here and is deleted on failure. The dictionary is
  // closed before the status is looked at, so both outcomes release it.
  Zcad::ErrorStatus es = groups->setAt(name, made, id);
  groups->close();
  if (es != Zcad::eOk) {
    delete made;
    return false;
  }
  made->close();
  group = made;
  return true;
}

int UI_Group::Find(const wchar_t* name, ZcDbDatabase* db) {
  // Cleared first, so unlike Create a failed search leaves the wrapper empty and not on its
  // earlier group. A null name is looked up as the empty name.
  group = nullptr;
  if (!db) db = zcdbHostApplicationServices()->workingDatabase();
  ZcDbDictionary* groups = nullptr;
  if (!db) return Zcad::eNoDatabase;
  Zcad::ErrorStatus es = db->getGroupDictionary(groups, ZcDb::kForRead);
  if (es != Zcad::eOk) return es;
  ZcDbObjectId id;
  es = groups->getAt(name ? name : L"", id);
  groups->close();
  if (es != Zcad::eOk) return es;
  group = ClosedGroup(id);
  return group ? 0 : ToolkitStatus::kNothingHeld;
}

// Ids that are not valid are skipped without affecting the answer: true says that the group could
// be opened for write, even when the list is empty.
bool UI_Group::Append(const ZcDbObjectIdArray& ids) {
  if (!group) return false;
  OpenedObject<ZcDbGroup> g(group, ZcDb::kForWrite);
  if (!g) return false;
  for (const ZcDbObjectId& id : ids)
    if (id.isValid()) g->append(id);
  return true;
}

bool UI_Group::AppendOne(const ZcDbObjectId& id) { return Append(ZcDbObjectIdArray{id}); }

CString UI_Group::getName() const {
  OpenedObject<ZcDbGroup> g(group, ZcDb::kForRead);
  return g ? CString(g->name()) : CString();
}

int UI_Group::setName(const wchar_t* name) {
  if (!group) return ToolkitStatus::kCannotOpen;
  OpenedObject<ZcDbGroup> g(group, ZcDb::kForWrite);
  return g ? g->setName(name) : g.status();
}
