// UI_Kolekcja_Iterator.cpp: one open object at a time along the collection.
#include "toolkit/UI_Kolekcja_Iterator.h"

#include "toolkit/UI_Kolekcja.h"

// Steps through the collection by index with one object open at a time: Next closes the previous
// object before it opens the next id.
UI_Kolekcja_Iterator::UI_Kolekcja_Iterator(const UI_Kolekcja& collection, ZcDb::OpenMode mode)
    : collection(&collection), mode(mode), end(collection.isEmpty()) {}

ZcDbObject* UI_Kolekcja_Iterator::Next() {
  CloseCurrent();
  if (index >= collection->length()) {
    end = true;
    return nullptr;
  }
  const ZcDbObjectId& id = (*collection)[index++];
  // Set as the last object is handed out: with 3 ids, the third Next already ends the walk.
  end = index >= collection->length();
  Zcad::ErrorStatus es = id.isValid() ? zcdbOpenObject(object, id, mode) : Zcad::eInvalidObjectId;
  if (es != Zcad::eOk) object = nullptr, status = es;
  return object;
}

void UI_Kolekcja_Iterator::CloseCurrent() {
  if (object) status = object->close();
  object = nullptr;
}
