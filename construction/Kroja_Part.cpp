// Kroja_Part.cpp: piece records in the drawing.
#include "construction/Kroja_Part.h"

#include "construction/Kroja_Form.h"
#include "construction/Kroja_Forms.h"
#include "host/db/ZcDbDatabase.h"
#include "host/db/ZcDbDictionary.h"
#include "host/db/ZcDbXrecord.h"
#include "host/rx/ZcResBuf.h"
#include "module/Product.h"
#include "toolkit/ToolkitStatus.h"

// Stores a piece's mode and count in the drawing as extended data on an Xrecord, keyed by the
// piece name in one dictionary. Constructors given a name save or load at once, and the setters
// save after changing their field. Save and Load both go through OpenDictionary and must agree on
// the order of the data items. Rename, AddToAllSizes and GetMaterial reach past the record to the
// piece's size groups, found by piece name, size name and database.
CString Kroja_Part_Drawer::ApplicationName() { return CString(kProductWord) + L"Part"; }
CString Kroja_Part_Drawer::DictionaryName() { return CString(kProductWord); }

// The count starts at 1 and is saved with the mode, so it replaces the count of an existing record
// of this name.
Kroja_Part_Drawer::Kroja_Part_Drawer(const CString& name, int mode, ZcDbDatabase* database)
    : Kroja_Part(name, mode, 1), database(database) {
  Save();
}

Kroja_Part_Drawer::Kroja_Part_Drawer(const CString& name, ZcDbDatabase* database)
    : Kroja_Part(name, kSingle, 1), database(database) {
  Load();
}

Kroja_Part_Drawer::Kroja_Part_Drawer(const ZcDbObjectId& entity) {
  Kroja_Form form;
  if (form.FromEntity(entity) != 0) return;
  name = form.pieceName;
  database = form.database;
  Load();
}

ZcDbDatabase* Kroja_Part_Drawer::Db() const {
  return database ? database : zcdbHostApplicationServices()->workingDatabase();
}

// The field changes before the save, so it holds the new value even when a failing status comes
// back.
int Kroja_Part_Drawer::SetMode(int value) {
  mode = value;
  return Save();
}

void Kroja_Part_Drawer::SetCount(int value) {
  count = value;
  Save();
}

// On success the caller must close the dictionary. Without create, a missing dictionary comes back
// as the status of the failed lookup.
int Kroja_Part_Drawer::OpenDictionary(ZcDbDictionary*& dict, bool create) const {
  dict = nullptr;
  ZcDbDatabase* db = Db();
  ZcDbDictionary* root = nullptr;
  if (!db) return ToolkitStatus::kInvalidId;
  if (Zcad::ErrorStatus es = db->getNamedObjectsDictionary(root, ZcDb::kForWrite); es != Zcad::eOk) return es;
  ZcDbObject* obj = nullptr;
  Zcad::ErrorStatus es = root->getAt(DictionaryName(), obj, ZcDb::kForWrite);
  if (es == Zcad::eOk) {
    dict = ZcDbDictionary::cast(obj);
    if (!dict) obj->close(), es = Zcad::eWrongObjectType;
  } else if (create) {
    dict = new ZcDbDictionary;
    ZcDbObjectId id;
    es = root->setAt(DictionaryName(), dict, id);
    // The failed setAt left the new dictionary outside the database, so it is deleted here rather
    // than closed.
    if (es != Zcad::eOk) delete dict, dict = nullptr;
  }
  root->close();
  return es;
}

int Kroja_Part_Drawer::Save() {
  ZcDbDatabase* db = Db();
  if (!db) return ToolkitStatus::kInvalidId;
  // The application name has to be registered before extended data can be attached under it.
  db->registerApp(ApplicationName());
  ZcDbDictionary* dict = nullptr;
  if (const int es = OpenDictionary(dict, /*create=*/true); es != 0) return es;
  ZcDbObject* obj = nullptr;
  ZcDbXrecord* record = nullptr;
  if (dict->getAt(name, obj, ZcDb::kForWrite) == Zcad::eOk) {
    record = ZcDbXrecord::cast(obj);
    // An entry of another type is closed here and replaced under the same name by the setAt below.
    if (!record) obj->close();
  }
  if (!record) {
    record = new ZcDbXrecord;
    ZcDbObjectId id;
    if (const Zcad::ErrorStatus es = dict->setAt(name, record, id); es != Zcad::eOk) {
      delete record;
      dict->close();
      return es;
    }
  }
  dict->close();
  resbuf* data = zcutBuildList(1001, ApplicationName().GetString(), 1000, name.GetString(), 1071,
                               static_cast<int32_t>(mode), 1071, static_cast<int32_t>(count), 0);
  const Zcad::ErrorStatus es = record->setXData(data);
  zcutRelRb(data);
  record->close();
  return es;
}

bool Kroja_Part_Drawer::Load() {
  ZcDbDictionary* dict = nullptr;
  if (OpenDictionary(dict, /*create=*/false) != 0) return false;
  ZcDbObject* obj = nullptr;
  const Zcad::ErrorStatus es = dict->getAt(name, obj, ZcDb::kForRead);
  dict->close();
  if (es != Zcad::eOk) return false;
  resbuf* data = obj->xData(ApplicationName());
  obj->close();
  // Steps over the application name and the piece name. Save writes 1001, 1000, 1071, 1071, so for
  // mode 1 and count 2 the third item holds 1 and the fourth 2. A shorter chain ends in a null
  // pointer and leaves both fields as they were.
  const resbuf* modeData = data && data->rbnext ? data->rbnext->rbnext : nullptr;
  const resbuf* countData = modeData ? modeData->rbnext : nullptr;
  // A record from a file may hold other types where the numbers belong: it is then not read.
  const bool read = countData && modeData->restype == 1071 && countData->restype == 1071;
  if (read) mode = modeData->resval.rlong, count = countData->resval.rlong;
  zcutRelRb(data);
  return read;
}

int Kroja_Part_Drawer::Rename(const CString& newName) {
  Kroja_Forms forms(name, database);
  // The groups go first: if they cannot be renamed, the record and the name in this object stay as
  // they are.
  if (const int es = forms.Rename(newName); es != 0) return es;
  ZcDbDictionary* dict = nullptr;
  if (OpenDictionary(dict, /*create=*/false) == 0) {
    ZcDbObjectId removed;
    while (dict->remove(name, removed) == Zcad::eOk) {
      ZcDbObject* old = nullptr;
      if (zcdbOpenObject(old, removed, ZcDb::kForWrite) == Zcad::eOk) old->erase(), old->close();
    }
    // Save opens the same dictionary for write again, so it must be closed by then.
    dict->close();
  }
  name = newName;
  // The new record takes its mode and count from this object, not from the erased record.
  return Save();
}

// The originals go into the base group, so each size gets clones of its own. The first failing
// group ends the loop, and the groups filled before it are not undone here.
int Kroja_Part_Drawer::AddToAllSizes(const ZcDbObjectIdArray& ids) {
  Kroja_Form base(name, Kroja_Form::kBaseSizeName, database);
  if (const int es = base.AddEntities(ids); es != 0) return es;
  Kroja_Sizes_ZW sizes;
  sizes.Load(database);
  for (const Kroja_Size& size : sizes.sizes) {
    ZcDbObjectIdArray clones;
    CloneEntities(ids, clones);
    if (const int es = Kroja_Form(name, size.name, database).AddEntities(clones); es != 0) return es;
  }
  return 0;
}

CString Kroja_Part_Drawer::GetMaterial() const {
  Kroja_Sizes_ZW sizes;
  sizes.Load(database);
  Kroja_Size base;
  // Without a base size in the list, the fixed base name that AddToAllSizes uses is taken instead.
  const CString sizeName = sizes.GetBase(base) ? base.name : CString(Kroja_Form::kBaseSizeName);
  return Kroja_Form(name, sizeName, database).GetMaterial();
}
