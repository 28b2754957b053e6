// Kroja_Part.h: a piece record by value (name, mode, count) and Kroja_Part_Drawer, the same record bound to
// its drawing: the Xrecord under the piece name in the "Kroja" dictionary, its data in extended data.
#pragma once

#include "host/db/ZcDbObjectId.h"
#include "host/win/CString.h"

class ZcDbDatabase;

class Kroja_Part {
 public:
  // How the layout lays the piece out.
  enum Mode { kSingle = 0, kLeftRightPair = 1, kTopBottomPair = 2 };

  Kroja_Part() = default;
  Kroja_Part(const CString& name, int mode, int count) : name(name), mode(mode), count(count) {}
  virtual ~Kroja_Part() = default;
  virtual int SetMode(int value) {
    mode = value;
    return 0;
  }
  virtual void SetCount(int value) { count = value; }

  CString name;
  int mode = kSingle;
  int count = 1;
};

class Kroja_Part_Drawer : public Kroja_Part {
 public:
  // The product word + "Part": the application of the record's extended data.
  static CString ApplicationName();
  // The dictionary of piece records in the named-objects dictionary.
  static CString DictionaryName();

  // Sets the fields and saves the record.
  Kroja_Part_Drawer(const CString& name, int mode, ZcDbDatabase* database = nullptr);
  // Loads the record of the piece (defaults when it has none).
  Kroja_Part_Drawer(const CString& name, ZcDbDatabase* database = nullptr);
  // Loads the record of the entity's piece; an entity of no piece leaves the name empty.
  explicit Kroja_Part_Drawer(const ZcDbObjectId& entity);

  int SetMode(int value) override;
  void SetCount(int value) override;
  // Writes the record (the dictionary and the Xrecord are made when missing): 0 or a host status.
  int Save();
  // Reads mode and count from the record; false when the record cannot be opened, its data end early or hold
  // something other than the two numbers.
  bool Load();
  // Renames every group of the piece, then moves the record to the new name.
  int Rename(const CString& newName);
  // Adds the entities to the base group, and clones of them to every size group.
  int AddToAllSizes(const ZcDbObjectIdArray& ids);
  // The material of the piece in the base size's group; empty when none.
  CString GetMaterial() const;

  ZcDbDatabase* database = nullptr;  // null: the working drawing

 private:
  ZcDbDatabase* Db() const;
  // The record's dictionary, open for write (made when missing); null on failure with the status.
  int OpenDictionary(class ZcDbDictionary*& dict, bool create) const;
};
