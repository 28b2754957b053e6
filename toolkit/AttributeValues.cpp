// AttributeValues.cpp: attribute values of block references by tag.
#include "toolkit/AttributeValues.h"

#include <functional>

#include "host/db/ZcDbAttribute.h"
#include "host/db/ZcDbBlockReference.h"
#include "toolkit/ToolkitStatus.h"

namespace {

// Calls `use` with every attribute of the reference, open in `mode`.
int forEachAttribute(const ZcDbObjectId& reference, ZcDb::OpenMode mode,
                     const std::function<void(ZcDbAttribute*)>& use) {
  ZcDbObjectIdArray ids;
  {
    // The inner scope closes the reference before any attribute is opened; only the copied ids are
    // needed after it.
    ZcDbObjectPointer<ZcDbBlockReference> ref(reference, ZcDb::kForRead);
    if (ref.openStatus() != Zcad::eOk) return ref.openStatus();
    ids = ref->attributeIds();
  }
  for (const ZcDbObjectId& id : ids) {
    if (id.isErased()) continue;
    ZcDbObjectPointer<ZcDbAttribute> attribute(id, mode);
    // The first attribute that fails to open ends the walk, and changes already made to earlier
    // ones stay.
    if (attribute.openStatus() != Zcad::eOk) return attribute.openStatus();
    use(attribute.get());
  }
  return 0;
}

}  // namespace

// Appends to `values` without clearing it, so a list used again keeps its old pairs.
int GetAttributeValues(const ZcDbObjectId& reference, UI_TagValues& values) {
  return forEachAttribute(reference, ZcDb::kForRead, [&](ZcDbAttribute* a) {
    values.push_back({a->tag(), a->textString()});
  });
}

int SetAttributeValues(const ZcDbObjectId& reference, const UI_TagValues& values) {
  return forEachAttribute(reference, ZcDb::kForWrite, [&](ZcDbAttribute* a) {
    // There is no break, so when a tag is listed twice the later value wins. Tags that the
    // reference lacks are passed over and the result is still 0.
    for (const UI_TagValue& v : values)
      if (v.tag.CompareNoCase(a->tag()) == 0) a->setTextString(v.value);
  });
}

int GetAttributeValue(const ZcDbObjectId& reference, const CString& tag, CString& value) {
  bool found = false;
  int rc = forEachAttribute(reference, ZcDb::kForRead, [&](ZcDbAttribute* a) {
    // The first matching attribute gives the value. The walk cannot be stopped from here, so later
    // matches are ignored through `found`; with no match `value` keeps what it held.
    if (found || tag.CompareNoCase(a->tag()) != 0) return;
    value = a->textString();
    found = true;
  });
  if (rc != 0) return rc;
  return found ? 0 : ToolkitStatus::kNothingHeld;
}

// Unlike the getter, this writes to every attribute with the tag, not just the first.
int SetAttributeValue(const ZcDbObjectId& reference, const CString& tag, const CString& value) {
  bool found = false;
  int rc = forEachAttribute(reference, ZcDb::kForWrite, [&](ZcDbAttribute* a) {
    if (tag.CompareNoCase(a->tag()) != 0) return;
    a->setTextString(value);
    found = true;
  });
  // A failure to open outranks the not-found result, even if a match was already written.
  if (rc != 0) return rc;
  return found ? 0 : ToolkitStatus::kNothingHeld;
}

void ReplaceInValues(UI_TagValues& values, const CString& from, const CString& to) {
  for (UI_TagValue& v : values) v.value.Replace(from, to);
}
