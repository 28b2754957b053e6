// PartsSet_dlg.h: the part-set dialog — the drawing's pieces in a grid (name, material, count and mode
// edited there and written back to the pieces on closing), the header template with its attributes, the
// free text, and the part-set sheet drawn at picked points while the dialog stays open.
#pragma once

#include <vector>

#include "descriptions/Kroja_Description_Grid.h"
#include "host/gui/CZdUiDialog.h"
#include "ui/Zc_DataGrid.h"

class PartsSet_PartsList : public Zc_DataGrid {
 public:
  enum Column { kOrdinal = 0, kName = 1, kMaterial = 2, kCount = 3, kMode = 4 };
  // The columns, and one row per piece of the drawing with its editors.
  void Fill();
  // Each row's name, material, count and mode stored into the piece the row was loaded with; a name that
  // cannot be taken is refused (that piece keeps its name).
  void WriteBack();

 private:
  std::vector<CString> loadedNames_;
};

class PartsSet_dlg : public CZdUiDialog {
 public:
  enum { IDD = 8016, kPieces = 8025, kHeader = 8024, kFreeText = 8026, kDraw = 8027 };
  explicit PartsSet_dlg(CWnd* parent = nullptr);

  static CString& LastFreeText();
  static double& LastScale();

  PartsSet_PartsList& Pieces() { return pieces_; }
  Kroja_Description_Grid& Header() { return header_; }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;
  void OnCancel() override;

 private:
  void Draw();
  void Remember();

  PartsSet_PartsList pieces_;
  Kroja_Description_Grid header_;
  CString freeText_;
};
