// GradePointBlock.h: the grade-point block of a drawing — its name from the settings, loading it from its
// template drawing when missing, inserting numbered references and reading or writing their number.
#pragma once

#include "host/db/ZcDbObjectId.h"
#include "host/ge/ZcGePoint3d.h"
#include "host/win/CString.h"

class ZcDbDatabase;

// The block is still missing after loading.
constexpr int kBlockMissing = 379;

// The file title of the setting "GradePoint" (folder and extension removed).
CString GradePointBlockName();
// The tag of the number attribute: the setting "GradePointNumber".
CString GradePointNumberTag();

// The grade-point settings read once, for operations that touch many grade points.
struct GradePointSettings {
  static GradePointSettings Read();
  CString blockName;
  CString numberTag;
  CString file;  // the template drawing, from the install folder when relative
};
// Makes sure the working drawing (or `db`) defines the block, reading it from its template drawing when
// missing (the toolkit's block loader): 0, 76 when there is no template, the reader's status when the
// template is damaged or no drawing (printed with the file's name when `report`), 379 when the block is
// still missing after loading.
int EnsureBlock(ZcDbDatabase* db = nullptr, bool report = true);
// The number in the reference's number attribute; 0 for a text that is not numeric or a reference that
// cannot be opened.
int GetNumber(const ZcDbObjectId& reference);
int GetNumber(const ZcDbObjectId& reference, const CString& numberTag);
// Writes the number as decimal text into the number attribute: 0, 600 when the reference cannot be opened,
// 374 when it has no number attribute.
int SetNumber(const ZcDbObjectId& reference, int number);
int SetNumber(const ZcDbObjectId& reference, int number, const CString& numberTag);
// A reference of the grade-point block at the point (scale 1, rotation 0) in model space of the working
// drawing, with one attribute per attribute definition and the number written: 0 or a host status.
int InsertGradePoint(const ZcGePoint3d& at, int number, ZcDbObjectId& reference);
int InsertGradePoint(const ZcGePoint3d& at, int number, ZcDbObjectId& reference, const GradePointSettings& settings);
