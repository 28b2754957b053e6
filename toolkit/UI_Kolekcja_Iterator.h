// UI_Kolekcja_Iterator.h: walks a collection opening each entity in turn; each Next closes the object
// opened before it, and the owner closes the last one once the end flag is set.
#pragma once

#include "host/db/ZcDbObject.h"

class UI_Kolekcja;

class UI_Kolekcja_Iterator {
 public:
  explicit UI_Kolekcja_Iterator(const UI_Kolekcja& collection, ZcDb::OpenMode mode = ZcDb::kForRead);
  // Forgets the collection and the open object (it does not close it).
  virtual ~UI_Kolekcja_Iterator() = default;
  // The next object opened with the mode, or null when it cannot be opened (the walk goes on).
  virtual ZcDbObject* Next();

  bool isDone() const { return end; }
  // Closes the object the last Next opened, if any.
  void CloseCurrent();

  const UI_Kolekcja* collection;
  int status = 374;
  ZcDb::OpenMode mode;
  ZcDbObject* object = nullptr;
  int index = 0;
  bool end;
};
