// UI_Attribute_Ref.cpp: opening one attribute.
#include "toolkit/UI_Attribute_Ref.h"

#include "toolkit/ReportFailure.h"

namespace {
constexpr int kInvalidAttribute = 16;
}

int UI_Attribute_Ref::open(ZcDb::OpenMode mode) {
  // Ends an earlier opening first, so the same object can be opened again in another mode.
  close();
  if (!id.isValid()) return kInvalidAttribute;
  Zcad::ErrorStatus es = zcdbOpenObject(attribute, id, mode);
  if (es != Zcad::eOk) {
    // Stays null after a failure, so that close and the destructor have nothing to close.
    attribute = nullptr;
    ReportFailure(L"UI_Attribute_Ref::open", es);
  }
  return es;
}

void UI_Attribute_Ref::close() {
  if (attribute) attribute->close();
  attribute = nullptr;
}
