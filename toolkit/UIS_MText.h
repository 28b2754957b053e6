// UIS_MText.h: one multiline text made by the module — created with contents, location and height, then
// turned, moved, refilled or resized.
#pragma once

#include "host/db/ZcDbMText.h"
#include "host/win/CString.h"

class UIS_MText {
 public:
  // The given height when above 0, else the height in use, else the default text height. Added to
  // `record` (null: model space).
  int Create(const CString& contents, const ZcGePoint3d& location, double textHeight = 0,
             const ZcDbObjectId& record = ZcDbObjectId::kNull);
  // 374 when there is no text.
  int setRotation(double angle);
  int setLocation(const ZcGePoint3d& location);
  int setContents(const CString& contents);
  int setTextHeight(double textHeight);
  ZcDbObjectId objectId() const { return text ? text->objectId() : ZcDbObjectId::kNull; }

  double height = 0;
  ZcDbMText* text = nullptr;  // kept closed
  int status = 0;

 private:
  template <class F>
  int change(F&& apply);
};
