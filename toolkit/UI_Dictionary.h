// UI_Dictionary.h: one entry dictionary of a drawing's named-objects dictionary (made when missing) — its
// entries by key, new Xrecords and the keys in order.
#pragma once

#include "host/db/ZcDbDictionary.h"
#include "host/win/CStringArray.h"

class ZcDbDatabase;

class UI_Dictionary {
 public:
  // Opens (or creates) the entry `name` of the database's named-objects dictionary (null: the working
  // drawing); without a database prints an error and answers eNoDatabase.
  int Open(const CString& name, ZcDbDatabase* database = nullptr);
  // The object stored under the key; false when there is none.
  bool GetEntry(const CString& key, ZcDbObjectId& entry) const;
  // A new empty Xrecord under the key (replacing what was there).
  int NewXrecord(const CString& key, ZcDbObjectId& xrecord);
  // Appends every key, in dictionary order.
  int Keys(CStringArray& keys) const;

  ZcDbObjectId id;
  ZcDbDatabase* db = nullptr;
};
