// ZWXData.h: extended data of one registered application — a chain started with the application's name,
// text and 32-bit integer items, stored on or read from an object — and the text of one item.
#pragma once

#include "host/db/ZcDbObjectId.h"
#include "host/rx/ZcResBuf.h"
#include "host/win/CString.h"

class ZWXData {
 public:
  ZWXData() = default;
  ~ZWXData() { Clear(); }
  ZWXData(const ZWXData&) = delete;
  ZWXData& operator=(const ZWXData&) = delete;

  // Registers the application in the working drawing (or `db`) and starts a chain: 1001 with its name.
  int Start(const CString& application, ZcDbDatabase* db = nullptr);
  void AddText(const CString& text);  // 1000
  void AddInt32(int value);           // 1071
  // Stores the chain on the object (which must be closed).
  int StoreOn(const ZcDbObjectId& id) const;
  // Replaces the chain by the application's chain of the object; 374 when it has none.
  int ReadFrom(const ZcDbObjectId& id, const CString& application);
  void Clear();

  const resbuf* chain() const { return head_; }

 private:
  void append(resbuf* rb);
  resbuf* head_ = nullptr;
  resbuf* tail_ = nullptr;
};

// Text items (1000 to 1003) as they are, reals (1040) as "%0.6f", 16-bit integers (1070) as "%i"; others empty.
CString XDataItemText(const resbuf* item);
