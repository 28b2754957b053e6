// Zc_VarAttributesGrid.h: the attribute grid of the description dialogs — a template drawing chosen in its
// first row, the template's attributes listed as editable rows with the description variables already
// substituted, and the edited texts handed back as (tag, text) pairs.
#pragma once

#include "descriptions/Kroja_Desc_Vars.h"
#include "toolkit/AttributeValues.h"
#include "ui/UI_PropertiesGrid.h"

class Zc_VarAttributesGrid;

// The file property that picks a template: a chosen file becomes the grid's template.
class Zc_AttributesTemplateSelector : public UI_PropertiesFileProperty {
 public:
  explicit Zc_AttributesTemplateSelector(Zc_VarAttributesGrid& grid);
  void OnClickButton(CPoint point) override;

 private:
  Zc_VarAttributesGrid& grid_;
};

class Zc_AttributesGrid : public UI_PropertiesGrid {};

class Zc_VarAttributesGrid : public Zc_AttributesGrid {
 public:
  Zc_VarAttributesGrid();
  ~Zc_VarAttributesGrid() override;

  // Shows the template's attributes: the block named by the file's base name, loaded from the file when the
  // drawing lacks it.
  void SelectTemplate(const CString& path);
  // Adds a row for the attribute with the variables substituted into its text; a constant one is read-only.
  virtual void AddAttributeRow(const CString& tag, const CString& text, const CString& prompt, bool constant);
  // (row name, row text) of every attribute row in order.
  UI_TagValues AttributePairs() const;

  UI_PropertiesFileProperty* TemplateProperty() const;
  CMFCPropertyGridProperty* AttributeGroup() const { return GetProperty(groupIndex_); }
  CMFCPropertyGridProperty* SizeProperty() const { return GetProperty(sizeIndex_); }
  const Kroja_Desc_Vars& Variables() const { return variables_; }

 protected:
  // The three fixed properties, made when the control is subclassed.
  void PreSubclassWindow() override;

 private:
  int groupIndex_ = -1;
  int selectorIndex_ = -1;
  int sizeIndex_ = -1;
  Kroja_Desc_Vars variables_;
};
