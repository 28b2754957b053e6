// Warehouse_dlg.h: the parts repository — pieces of model drawings wanted per size, laid out one per
// double-click, the layout's size and figures beside them, the list kept in its file and in memory.
#pragma once

#include "host/gui/CComboBox.h"
#include "host/gui/CZdUiDialog.h"
#include "plot/Layout_property.h"
#include "plot/Model_FileSelector.h"
#include "plot/SizesList.h"
#include "plot/Warehouse_list.h"

class Warehouse_dlg : public CZdUiDialog {
 public:
  enum {
    IDD = 12000,
    kList = 12000,
    kProperties = 1001,
    kModel = 1006,
    kMaterial = 1005,
    kLines = 1009,
    kSizes = 1007,
    kAdd = 1008,
    kRemove = 1013,
    kClear = 12011,
    kLoadRepository = 12005,
    kSaveLayoutSize = 12012,
    kNestRemaining = 12013,
    kClose = 8,
  };
  // The lines codes of the lines combo's items.
  static constexpr int kLineChoices = 3;

  explicit Warehouse_dlg(CWnd* parent = nullptr);

  // The model drawing chosen: its sizes fill the sizes grid and its materials the material combo; a
  // missing or locked file is reported and nothing is read.
  void ChooseModel(const CString& path);
  // Every piece of the chosen material in every size of the sizes grid added to the list, then saved.
  void AddPieces();
  void RemoveSelected();
  void ClearList();
  void LoadRepository();
  void SaveLayoutSize();
  // One more piece of the cell laid out; the cell's count and the figures follow.
  void PlaceCell(int row, int column);
  // Every piece the list still wants laid out at once by the nesting engine, around the pieces already in
  // the layout; the counts and the figures follow.
  void NestRemaining();

  Warehouse_list& List() { return list_; }
  SizesList& Sizes() { return sizes_; }
  Layout_property& Properties() { return properties_; }
  CComboBox& Material() { return material_; }
  CComboBox& Lines() { return lines_; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

 private:
  void SetTexts();
  void SetUpControls();
  void Restore();
  void Remember();
  // Writes the list to the repository file (asking for one the first time) and remembers it.
  void SaveRepository();
  void FillMaterials(class ZcDbDatabase* model);
  // The layout border for the width and length of the properties, when the drawing has none.
  void EnsureBorder();
  // The layout piece block of every cell and side with pieces left to lay out, and how many.
  std::vector<struct Layout_wanted> RemainingPieces();
  int LinesCode() const;
  void AnchorControls();

  Warehouse_list list_;
  SizesList sizes_;
  Layout_property properties_;
  Model_FileSelector model_;
  UIS_Combo material_;
  CComboBox lines_;
};
