// PartSetDescription.h: the part-set sheet of a drawing — a header label from a template, below it the
// table of the pieces with their total, below that a free text — drawn at a point.
#pragma once

#include "host/db/ZcDbObjectId.h"
#include "host/ge/ZcGePoint3d.h"
#include "toolkit/AttributeValues.h"

class PartSetDescription {
 public:
  PartSetDescription();
  virtual ~PartSetDescription() = default;
  virtual int Draw(const ZcGePoint3d&) { return 0; }

  UI_TagValues headerPairs;
  double scale = 1.0;
  CString freeText;
  CString headerTemplate;
  ZcDbObjectIdArray created;
  ZcDbObjectId space;  // where the sheet goes (null: model space)
  ZcDbObjectId header, table, text;
};

class PartSetDescriptionDefault : public PartSetDescription {
 public:
  // Header at the point, then the table and the text each a gap below what is drawn so far: 0 or the first
  // failing status (nothing more is drawn after a failure).
  int Draw(const ZcGePoint3d& point) override;
  virtual int DrawHeader(const ZcGePoint3d& point);
  virtual int DrawTable(const ZcGePoint3d& point);
  virtual int DrawText(const ZcGePoint3d& point);

 private:
  // A gap below the lower left corner of everything drawn so far.
  ZcGePoint3d Below(double gap) const;
};
