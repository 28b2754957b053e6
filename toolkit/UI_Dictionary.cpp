// UI_Dictionary.cpp: entry dictionaries of the named-objects dictionary.
#include "toolkit/UI_Dictionary.h"

#include "host/db/ZcDbDatabase.h"
#include "host/db/ZcDbXrecord.h"
#include "toolkit/Printer.h"
#include "toolkit/ToolkitStatus.h"

// Open finds or makes one dictionary under the named-objects dictionary and leaves its id and
// database in the object. No open pointer is kept: the other methods reopen the dictionary through
// that id, so Open has to succeed first, or they answer a failed status or false. Lookups open it
// for read, NewXrecord for write.
int UI_Dictionary::Open(const CString& name, ZcDbDatabase* database) {
  db = database ? database : zcdbHostApplicationServices()->workingDatabase();
  id = ZcDbObjectId::kNull;
  if (!db) {
    PrintText(L"ERROR: UI_Dictionary falied to open database", /*newLineFirst=*/true);
    return Zcad::eNoDatabase;
  }
  ZcDbDictionary* root = nullptr;
  Zcad::ErrorStatus es = db->getNamedObjectsDictionary(root, ZcDb::kForRead);
  if (es != Zcad::eOk) return es;
  es = root->getAt(name, id);
  if (es == Zcad::eOk) {
    root->close();
    return 0;
  }
  // The root is upgraded to write only when the name has to be added. Until setAt succeeds the new
  // dictionary belongs to this function and is deleted on failure; afterwards the database owns it
  // and it is only closed.
  if ((es = root->upgradeOpen()) == Zcad::eOk) {
    auto* dict = new ZcDbDictionary;
    es = root->setAt(name, dict, id);
    if (es == Zcad::eOk) dict->close();
    else delete dict;
  }
  root->close();
  return es;
}

bool UI_Dictionary::GetEntry(const CString& key, ZcDbObjectId& entry) const {
  ZcDbObjectPointer<ZcDbDictionary> dict(id, ZcDb::kForRead);
  return dict.openStatus() == Zcad::eOk && dict->getAt(key, entry) == Zcad::eOk;
}

int UI_Dictionary::NewXrecord(const CString& key, ZcDbObjectId& xrecord) {
  ZcDbObjectPointer<ZcDbDictionary> dict(id, ZcDb::kForWrite);
  if (dict.openStatus() != Zcad::eOk) return dict.openStatus();
  auto* record = new ZcDbXrecord;
  Zcad::ErrorStatus es = dict->setAt(key, record, xrecord);
  if (es != Zcad::eOk) {
    delete record;
    return es;
  }
  record->close();
  return 0;
}

int UI_Dictionary::Keys(CStringArray& keys) const {
  ZcDbObjectPointer<ZcDbDictionary> dict(id, ZcDb::kForRead);
  if (dict.openStatus() != Zcad::eOk) return dict.openStatus();
  for (const auto& entry : dict->entries()) keys.Add(entry.first.c_str());
  return 0;
}
