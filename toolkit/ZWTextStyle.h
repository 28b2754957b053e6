// ZWTextStyle.h: a text style record of the working drawing, and the text height new texts get by default.
#pragma once

#include "host/db/ZcDbTextStyleTableRecord.h"
#include "host/win/CString.h"

class ZWTextStyle {
 public:
  ZWTextStyle() = default;
  ~ZWTextStyle() { Close(); }
  ZWTextStyle(const ZWTextStyle&) = delete;
  ZWTextStyle& operator=(const ZWTextStyle&) = delete;

  // Opens the style of that name for reading; the host's status (eKeyNotFound when there is none).
  int Open(const CString& name);
  void Close();

  int status = 0;
  ZcDbTextStyleTableRecord* record = nullptr;  // open between Open and Close
  ZcDbObjectId id;
};

// The fixed text size of the style named by TEXTSTYLE; when that is not above 0, TEXTSIZE.
double DefaultTextHeight();
