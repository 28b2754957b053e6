// UI_DwgListCtrl.h: the drawing browser — a folder's sub-folders and drawing files as large icons, each
// drawing with its stored preview, walked into by double-clicking a folder.
#pragma once

#include "host/gui/CListCtrl.h"
#include "host/win/CStringArray.h"

class UI_DwgListCtrl : public CListCtrl {
 public:
  ~UI_DwgListCtrl() override;

  // Shows the folder of the path (the path itself, or the folder of a file path): sub-folders first, then
  // the files ending in the extension, each group in natural order. A folder that does not exist shows
  // an empty list.
  void ShowFolder(const CString& path, const CString& extension);
  // Selects (and scrolls to) the items of that path; paths compare normalised and without regard to case.
  void SelectPath(const CString& path);
  // The full path of the selection-mark item; empty when nothing is selected.
  CString SelectedPath() const;
  // The full path of an item; empty out of range.
  CString ItemPath(int item) const;
  const CString& Folder() const { return folder_; }

  static const wchar_t* const kDrawingExtension;

 protected:
  void OnLButtonDblClk(UINT flags, CPoint point) override;
  void OnDestroy() override;

 private:
  struct ItemRecord {
    CStringArray texts;  // the first is the item's full path
    HWND child = nullptr;
  };
  void DeleteItems();
  void AddItem(const CString& name, const CString& fullPath, int image);

  CString folder_;
};
