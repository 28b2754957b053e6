// Kroja_Description.h: a description — a template block whose attributes take (tag, text) pairs with the
// description variables substituted — inserted at a point; the piece label, which also joins the piece
// in every size with the size placeholder replaced by each copy's layer.
#pragma once

#include <memory>

#include "descriptions/Kroja_Desc_Vars.h"
#include "host/db/ZcDbObjectId.h"
#include "host/ge/ZcGePoint3d.h"
#include "toolkit/AttributeValues.h"

class Kroja_Description {
 public:
  Kroja_Description(const CString& templatePath, const UI_TagValues& pairs, double scale = 1.0);
  virtual ~Kroja_Description() = default;

  // Every variable of the list, in order, substituted into every pair's text.
  virtual void ApplyVariables();
  // A reference of the template block at the point, its attributes filled from the pairs: 0, 379 when the
  // block is missing and cannot be loaded from the template file, or the status of filling it.
  int InsertAt(const ZcGePoint3d& point);

  CString templatePath;
  UI_TagValues pairs;
  double scale = 1.0;
  std::unique_ptr<Kroja_Desc_Vars> variables;
  ZcDbObjectId inserted;

 protected:
  // The template's block, found or loaded; its name.
  int TemplateBlock(ZcDbObjectId& block, CString& name) const;
  int InsertReference(const ZcGePoint3d& point);
};

class Kroja_Part_Description : public Kroja_Description {
 public:
  using Kroja_Description::Kroja_Description;
  // Inserted on the piece at the point (into its base group and, as copies, into every size group); then
  // in every reference of the template block the size placeholder becomes the reference's layer name.
  int InsertOnPiece(const ZcGePoint3d& point);
};

// The size placeholder (the "VarSize" setting) replaced by the layer name in the attributes of every
// reference of the block in the working drawing.
void ReplaceSizePlaceholder(const ZcDbObjectId& block, const CString& placeholder);
