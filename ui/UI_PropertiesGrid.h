// UI_PropertiesGrid.h: the module's property grid and properties — a grid that clears its properties before
// it goes, a property that shows reals with two decimals, a number property with a chosen number of
// decimals, and a file property that shows a file's base name and keeps its full path.
#pragma once

#include "host/gui/CMFCPropertyGridCtrl.h"

class UI_PropertiesGrid : public CMFCPropertyGridCtrl {
 protected:
  void OnDestroy() override;
};

class UI_PropertiesProperty : public CMFCPropertyGridProperty {
 public:
  using CMFCPropertyGridProperty::CMFCPropertyGridProperty;
  // Reals show as "%0.2f"; other values as the host property shows them.
  CString FormatProperty() override;
};

class UI_PropertyNumeric : public UI_PropertiesProperty {
 public:
  // Shows whole numbers until told otherwise; the stored value keeps its fraction.
  UI_PropertyNumeric(const CString& name, double value);
  void SetDecimals(int decimals);
  CString FormatProperty() override;

 private:
  CString format_;
};

class UI_PropertiesFileProperty : public CMFCPropertyGridFileProperty {
 public:
  using CMFCPropertyGridFileProperty::CMFCPropertyGridFileProperty;
  // The description becomes the full path and the value the path's base name; an empty path only clears
  // the description.
  void SetPath(const CString& path);
  // The full path (the description).
  CString Path() const { return GetDescription(); }
  // The file dialog's filter ("Name (*.x)|*.x||").
  void SetFilter(const CString& filter) { m_strFilter = filter; }
  void OnClickButton(CPoint point) override;

 protected:
  // Runs the file dialog; true (and the path set) when the user chose a file.
  bool ChooseFile(CPoint point);
};
