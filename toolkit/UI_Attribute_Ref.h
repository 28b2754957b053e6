// UI_Attribute_Ref.h: one attribute entity of a block reference, opened for reading or writing.
#pragma once

#include "host/db/ZcDbAttribute.h"

class UI_Attribute_Ref {
 public:
  explicit UI_Attribute_Ref(const ZcDbObjectId& id) : id(id) {}
  ~UI_Attribute_Ref() { close(); }
  UI_Attribute_Ref(const UI_Attribute_Ref&) = delete;
  UI_Attribute_Ref& operator=(const UI_Attribute_Ref&) = delete;

  // 16 for an id that is not valid; a failure is reported ("UI_Attribute_Ref::open").
  int open(ZcDb::OpenMode mode);
  void close();

  ZcDbObjectId id;
  ZcDbAttribute* attribute = nullptr;  // open between open and close
};
