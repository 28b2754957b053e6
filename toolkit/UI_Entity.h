// UI_Entity.h: one drawing entity behind the open-use-close rule — properties, copies, mirroring,
// intersections, characteristic points and the group it belongs to — answering host statuses.
#pragma once

#include "host/db/ZcDbEntity.h"
#include "host/win/CString.h"

class ZcDbGroup;

class UI_Entity {
 public:
  UI_Entity() = default;
  // Holds nothing when the id is not valid or the object is no entity that can be opened.
  explicit UI_Entity(const ZcDbObjectId& id);
  // From the entity's hexadecimal handle in the working drawing.
  explicit UI_Entity(const CString& handle);

  virtual Zcad::ErrorStatus reopen(ZcDb::OpenMode mode) { return static_cast<Zcad::ErrorStatus>(open(mode)); }
  // Forgets the entity; an entity left open stays open.
  virtual ~UI_Entity() { entity = nullptr; }
  // The first group among the entity's owner and reactor pointers.
  virtual bool getGroupId(ZcDbObjectId& id) const;
  // That group as a closed pointer; null when none.
  virtual ZcDbGroup* getGroup() const;
  // 374 when the wrapper holds nothing; otherwise the host's status of opening (the caller closes).
  virtual int open(ZcDb::OpenMode mode);
  virtual int close();
  virtual int transformBy(const ZcGeMatrix3d& m);

  bool isEmpty() const { return entity == nullptr; }
  ZcDbObjectId objectId() const { return entity ? entity->objectId() : ZcDbObjectId::kNull; }

  CString getHandle() const;
  int erase();
  // 20 when empty; a host failure is also reported on the command line.
  int setLayer(const wchar_t* layer);
  CString getLayer() const;
  int setColor(const ZcCmColor& color);
  // Colour, layer, linetype, linetype scale and lineweight of the other entity; 374 when it cannot be opened.
  int matchProperties(const ZcDbObjectId& other);
  // A copy in model space with the drawing's defaults and this entity's colour; the null id on failure.
  ZcDbObjectId clone() const;
  // A copy mirrored in the line through a and b: 20 when empty, 16 when no copy was made.
  int mirror(const ZcGePoint3d& a, const ZcGePoint3d& b, ZcDbObjectId& copy) const;
  int highlight(bool on);
  // 20 when empty; the points are appended.
  int intersectWith(const ZcDbObjectId& other, ZcDb::Intersect mode, ZcGePoint3dArray& points) const;
  // A point's position, a polyline's vertices in order, a curve's start and end.
  int collectPoints(ZcGePoint3dArray& points) const;

  ZcDbEntity* entity = nullptr;  // kept closed between operations
};

// Erases the object, opening it for write only when it is not open so already.
int EraseObject(ZcDbObject* object);
