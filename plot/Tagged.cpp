// Tagged.cpp: the tag list read from and written back to the object's extended data.
#include "plot/Tagged.h"

#include "module/Product.h"
#include "toolkit/ToolkitStatus.h"
#include "toolkit/ZWXData.h"

namespace {

constexpr int kCannotRegister = 51;

// Calls `visit` with the text of every tag item; false when the object carries no tags.
template <class Visit>
bool ForEachTag(const ZcDbObjectId& id, const CString& application, Visit visit) {
  if (!id.isValid()) return false;
  ZWXData data;
  if (data.ReadFrom(id, application) != 0) return false;
  for (const resbuf* rb = data.chain(); rb; rb = rb->rbnext)
    if (rb->restype == 1000 && visit(XDataItemText(rb))) break;
  return true;
}

}  // namespace

CString Tagged::ApplicationName() { return CString(kProductWord) + L"_Layout"; }

int Tagged::AddTag(const CString& tag) const {
  if (!id.isValid()) return ToolkitStatus::kInvalidId;
  ZWXData data;
  if (data.ReadFrom(id, application) != 0 && data.Start(application, id.database()) != 0) return kCannotRegister;
  data.AddText(tag);
  return data.StoreOn(id);
}

bool Tagged::HasTag(const CString& tag) const {
  bool found = false;
  ForEachTag(id, application, [&](const CString& text) { return found = text.CompareNoCase(tag) == 0; });
  return found;
}

void Tagged::FindTags(const CString& text, CStringArray& found) const {
  ForEachTag(id, application, [&](const CString& item) {
    if (item.Find(text) >= 0) found.Add(item);
    return false;
  });
}
