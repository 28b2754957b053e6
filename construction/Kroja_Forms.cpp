// Kroja_Forms.cpp: operations over all groups of one piece.
#include "construction/Kroja_Forms.h"

Kroja_Forms::Kroja_Forms(const CString& pieceName, ZcDbDatabase* database)
    : pieceName(pieceName), database(database) {
  // The table is read once, so sizes added to the drawing later are not seen by this object.
  sizes.Load(database);
}

CStringArray Kroja_Forms::GroupSizes() const {
  CStringArray names;
  for (const Kroja_Size& size : sizes.sizes) names.Add(size.name);
  // The base comes last: sizes 40 and 42 give "40", "42", "0". A rename that fails on a size
  // therefore has not touched the base group.
  names.Add(Kroja_Form::kBaseSizeName);
  return names;
}

int Kroja_Forms::Extents(ZcDbExtents& box) const {
  const CStringArray names = GroupSizes();
  for (int i = 0; i < names.GetSize(); ++i) {
    if (const int es = Kroja_Form(pieceName, names[i], database).Extents(box); es != 0) return es;
  }
  return 0;
}

int Kroja_Forms::Rename(const CString& newPieceName) {
  const CStringArray names = GroupSizes();
  for (int i = 0; i < names.GetSize(); ++i) {
    Kroja_Form form(pieceName, names[i], database);
    if (const int es = form.ReplaceNameInAttributes(pieceName, newPieceName); es != 0) return es;
    if (const int es = form.Rename(newPieceName); es != 0) return es;
  }
  // Set only after every group has been renamed, because the loop builds each old group name from
  // it.
  pieceName = newPieceName;
  return 0;
}

int Kroja_Forms::SetMaterial(const CString& material) {
  const CStringArray names = GroupSizes();
  for (int i = 0; i < names.GetSize(); ++i) {
    // Groups handled before a failing one keep the new material.
    if (const int es = Kroja_Form(pieceName, names[i], database).SetMaterial(material); es != 0) return es;
  }
  return 0;
}
