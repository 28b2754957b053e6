// ZWXData.cpp: building, storing and reading extended-data chains.
#include "toolkit/ZWXData.h"

#include "host/db/ZcDbDatabase.h"
#include "toolkit/ToolkitStatus.h"

// Builds a linked chain of result buffers that this object owns, and moves it to and from drawing
// objects. Start must come first: it registers the application, which the host requires before
// storing its data, and puts the name at the head. The Add calls extend the chain and StoreOn
// writes it, leaving it here for further objects. Start and ReadFrom both drop the former chain,
// even when they then fail.
int ZWXData::Start(const CString& application, ZcDbDatabase* db) {
  Clear();
  if (!db) db = zcdbHostApplicationServices()->workingDatabase();
  if (!db) return Zcad::eNoDatabase;
  Zcad::ErrorStatus es = db->registerApp(application);
  if (es != Zcad::eOk) return es;
  resbuf* name = zcutNewRb(1001);
  zcutRbSetString(name, application);
  append(name);
  return 0;
}

void ZWXData::AddText(const CString& text) {
  resbuf* rb = zcutNewRb(1000);
  zcutRbSetString(rb, text);
  append(rb);
}

void ZWXData::AddInt32(int value) {
  resbuf* rb = zcutNewRb(1071);
  rb->resval.rlong = value;
  append(rb);
}

int ZWXData::StoreOn(const ZcDbObjectId& id) const {
  if (!head_) return ToolkitStatus::kNothingHeld;
  ZcDbObjectPointer<ZcDbObject> object(id, ZcDb::kForWrite);
  if (object.openStatus() != Zcad::eOk) return object.openStatus();
  return object->setXData(head_);
}

int ZWXData::ReadFrom(const ZcDbObjectId& id, const CString& application) {
  Clear();
  ZcDbObjectPointer<ZcDbObject> object(id, ZcDb::kForRead);
  if (object.openStatus() != Zcad::eOk) return object.openStatus();
  head_ = object->xData(application);
  if (!head_) return ToolkitStatus::kNothingHeld;
  // Finds the last item, so that later Add calls extend the chain just read.
  for (tail_ = head_; tail_->rbnext; tail_ = tail_->rbnext) {}
  return 0;
}

void ZWXData::Clear() {
  if (head_) zcutRelRb(head_);
  // Both are reset together, because append takes a null tail to mean an empty chain.
  head_ = tail_ = nullptr;
}

void ZWXData::append(resbuf* rb) {
  if (tail_) tail_->rbnext = rb;
  else head_ = rb;
  tail_ = rb;
}

CString XDataItemText(const resbuf* item) {
  CString text;
  if (!item) return text;
  // The code decides which member of the value union is valid, so it is tested before any read; a
  // real 2.5 gives "2.500000".
  if (item->restype >= 1000 && item->restype <= 1003) text = item->resval.rstring ? item->resval.rstring : L"";
  else if (item->restype == 1040) text.Format(L"%0.6f", item->resval.rreal);
  else if (item->restype == 1070) text.Format(L"%i", int(item->resval.rint));
  return text;
}
