// UI_Kolekcja.h: an ordered collection of entity ids — filling it from selections, walking it to change,
// move, copy and recolour its entities, and ordering it by distance from a point.
#pragma once

#include "host/db/ZcCmColor.h"
#include "host/db/ZcDbEntity.h"
#include "host/win/CStringArray.h"

class ZcRxClass;

class UI_Kolekcja {
 public:
  UI_Kolekcja() : ids(0, 8) {}
  explicit UI_Kolekcja(const ZcDbObjectIdArray& from) : ids(0, 8) { ids.append(from); }
  virtual ~UI_Kolekcja() = default;

  // Adds to `target` (once each) every object whose class derives from `cls`.
  virtual void SelectByClass(ZcRxClass* cls, UI_Kolekcja& target);
  virtual void RemoveNonEntities();
  // With sub-entities; a negative index changes nothing.
  virtual void SetColorIndex(int index);
  // Entities that cannot take the colour are skipped.
  virtual void SetColor(const ZcCmColor& color);

  void Add(const ZcDbObjectId& id) { ids.append(id); }
  // 600 for an id that is not valid, 260 for one already present, else appended and 0.
  int AddUnique(const ZcDbObjectId& id);
  void AddSelection(const ads_name selection);
  // Asks the user to select entities of the given types (DXF names) after printing the prompt.
  void SelectByTypes(const CStringArray& types, const CString& prompt);
  // Crossing selection between the corners, with PICKSTYLE 0 while selecting.
  void SelectCrossing(const ZcGePoint3d& corner1, const ZcGePoint3d& corner2, const resbuf* filter);
  void CollectPoints(ZcGePoint3dArray& points);
  // Multiline texts are moved by the translation of the matrix only. Stops at the first entity that cannot
  // be opened for write, answering its status; when every entity is in model space the host then takes the
  // change as a zero MOVE.
  int TransformBy(const ZcGeMatrix3d& m);
  int Move(const ZcGePoint3d& from, const ZcGePoint3d& to);
  // Every entity the same way; one that cannot be opened is reported and skipped.
  void TransformEach(const ZcGeMatrix3d& m);
  // Copies of every entity, added to `target`.
  void CopyTo(UI_Kolekcja& target);
  // Makes the layer when it is missing.
  void SetLayer(const wchar_t* name);
  // Adds to `target` the entities of `other` that are also in this collection.
  void CommonWith(const UI_Kolekcja& other, UI_Kolekcja& target) const;
  // Distance from the point to the entity at the index: a reference's insertion point, a curve's closest
  // point; -1 for anything else or an entity that cannot be opened.
  double GetDistFrom(int index, const ZcGePoint3d& point) const;
  // Stable: equal distances keep their order; entities of distance -1 come first.
  void SortByDistance(const ZcGePoint3d& point);

  int length() const { return ids.length(); }
  bool isEmpty() const { return ids.isEmpty(); }
  const ZcDbObjectId& operator[](int i) const { return ids[i]; }

  ZcDbObjectIdArray ids;
};
