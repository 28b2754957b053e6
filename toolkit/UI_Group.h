// UI_Group.h: a named group of the drawing (how a pattern piece is held together) — made, found, filled
// and renamed under the open-use-close rule.
#pragma once

#include "host/db/ZcDbGroup.h"
#include "host/win/CString.h"

class ZcDbDatabase;

class UI_Group {
 public:
  UI_Group() = default;
  // The group itself when the id is one; otherwise the first group the object belongs to; else nothing.
  explicit UI_Group(const ZcDbObjectId& id);
  virtual ~UI_Group() { group = nullptr; }

  bool isEmpty() const { return group == nullptr; }
  ZcDbObjectId objectId() const { return group ? group->objectId() : ZcDbObjectId::kNull; }

  // A new selectable group of that name in the group dictionary of the drawing (the working one when none
  // is given); false when the name is taken already (that group is left alone).
  bool Create(const wchar_t* name, ZcDbDatabase* db = nullptr);
  // The group of that name (in the working drawing when none is given); 374 when there is none.
  int Find(const wchar_t* name, ZcDbDatabase* db = nullptr);
  // Appends every valid id in order; false when the wrapper holds nothing or the group cannot be opened.
  bool Append(const ZcDbObjectIdArray& ids);
  bool AppendOne(const ZcDbObjectId& id);
  CString getName() const;
  // 20 when the wrapper holds nothing.
  int setName(const wchar_t* name);

  ZcDbGroup* group = nullptr;  // kept closed between operations
};
