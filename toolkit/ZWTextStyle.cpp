// ZWTextStyle.cpp: text style records and the default text height.
#include "toolkit/ZWTextStyle.h"

#include "host/db/ZcDbDatabase.h"
#include "toolkit/ZWVariable.h"

// Finds a style by name in the working drawing's table and holds its record open for reading, with
// the first failing step kept in `status`. The table is closed before the record is opened; the
// record stays open until Close, the next Open or destruction.
int ZWTextStyle::Open(const CString& name) {
  Close();
  ZcDbDatabase* db = zcdbHostApplicationServices()->workingDatabase();
  if (!db) return status = Zcad::eNoDatabase;
  ZcDbTextStyleTable* table = nullptr;
  status = db->getTextStyleTable(table, ZcDb::kForRead);
  if (status != 0) return status;
  status = table->getAt(name, id);
  table->close();
  if (status != 0) return status;
  status = zcdbOpenObject(record, id, ZcDb::kForRead);
  if (status != 0) record = nullptr;
  return status;
}

void ZWTextStyle::Close() {
  if (record) record->close();
  record = nullptr;
}

// A style height of 2.5 is used as it is; 0, or a style that cannot be opened, falls back to
// TEXTSIZE.
double DefaultTextHeight() {
  ZWTextStyle style;
  double height = 0;
  if (style.Open(GetStringVar(L"TEXTSTYLE")) == 0) height = style.record->textSize();
  return height > 0 ? height : GetRealVar(L"TEXTSIZE");
}
