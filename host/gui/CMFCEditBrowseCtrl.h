// CMFCEditBrowseCtrl.h: an edit box with a browse button; the button opens the file dialog (file mode),
// asks for a folder (folder mode) or runs OnBrowse of a derived class (custom mode).
#pragma once

#include "host/gui/CEdit.h"
#include "host/gui/CFileDialog.h"

class CMFCEditBrowseCtrl : public CEdit {
 public:
  enum BrowseMode { BrowseMode_None, BrowseMode_Default, BrowseMode_File, BrowseMode_Folder };

  void EnableBrowseButton(BOOL enable = TRUE, LPCTSTR buttonText = L"...");
  void EnableFileBrowseButton(LPCTSTR defaultExtension = nullptr, LPCTSTR filter = nullptr,
                              DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT);
  void EnableFolderBrowseButton();
  BrowseMode GetMode() const { return mode_; }

  // The browse button pressed (what a click on it does).
  void ClickBrowseButton();
  virtual void OnBrowse();
  // Called after the browse button changed the text.
  virtual void OnAfterUpdate() {}

  const wchar_t* KindName() const override { return L"browse"; }
  void DrawHeadless(CDC& dc) override;

 protected:
  CString m_strDefFileExt;
  CString m_strFileFilter;
  DWORD m_dwFileDialogFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;

 private:
  BrowseMode mode_ = BrowseMode_None;
  CString buttonText_ = L"...";
};
