// AttributeValues.h: the (tag, value) pairs of a block reference's attributes — read in attribute order,
// written back by tag, one tag at a time, and text replaced in every value.
#pragma once

#include <vector>

#include "host/db/ZcDbObjectId.h"
#include "host/win/CString.h"

struct UI_TagValue {
  CString tag;
  CString value;
};
using UI_TagValues = std::vector<UI_TagValue>;

int GetAttributeValues(const ZcDbObjectId& reference, UI_TagValues& values);
// Every attribute whose tag is in the list takes its value (tags compared ignoring letter case).
int SetAttributeValues(const ZcDbObjectId& reference, const UI_TagValues& values);
// 374 when the reference has no attribute of that tag.
int GetAttributeValue(const ZcDbObjectId& reference, const CString& tag, CString& value);
int SetAttributeValue(const ZcDbObjectId& reference, const CString& tag, const CString& value);
void ReplaceInValues(UI_TagValues& values, const CString& from, const CString& to);
