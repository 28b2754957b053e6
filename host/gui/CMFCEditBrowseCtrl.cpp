// CMFCEditBrowseCtrl.cpp: the browse button of the browsing edit box.
#include "host/gui/CMFCEditBrowseCtrl.h"

#include "host/gui/CDC.h"
#include "host/gui/ZcGuiPrompt.h"
#include "host/ed/ZcEdInputRequest.h"

// Gives an edit box a browse button whose effect depends on the mode chosen by the Enable methods.
// A press goes through ClickBrowseButton to the virtual OnBrowse, which replaces the text and then
// calls OnAfterUpdate. The default mode has no branch there, so it does nothing unless a derived
// class overrides OnBrowse.
void CMFCEditBrowseCtrl::EnableBrowseButton(BOOL enable, LPCTSTR buttonText) {
  mode_ = enable ? BrowseMode_Default : BrowseMode_None;
  buttonText_ = buttonText ? buttonText : L"...";
  Invalidate();
}

void CMFCEditBrowseCtrl::EnableFileBrowseButton(LPCTSTR defaultExtension, LPCTSTR filter, DWORD flags) {
  mode_ = BrowseMode_File;
  m_strDefFileExt = defaultExtension ? defaultExtension : L"";
  m_strFileFilter = filter ? filter : L"";
  m_dwFileDialogFlags = flags;
  Invalidate();
}

void CMFCEditBrowseCtrl::EnableFolderBrowseButton() {
  mode_ = BrowseMode_Folder;
  Invalidate();
}

void CMFCEditBrowseCtrl::ClickBrowseButton() {
  if (mode_ == BrowseMode_None || !IsWindowEnabled()) return;
  SetFocus();
  OnBrowse();
}

void CMFCEditBrowseCtrl::OnBrowse() {
  if (mode_ == BrowseMode_File) {
    const CString current = GetWindowTextString();
    // Empty strings go in as null, meaning no extension or filter was given.
    CFileDialog dialog(TRUE, m_strDefFileExt.IsEmpty() ? nullptr : m_strDefFileExt.GetString(), current.GetString(),
                       m_dwFileDialogFlags, m_strFileFilter.IsEmpty() ? nullptr : m_strFileFilter.GetString(),
                       GetParent());
    if (dialog.DoModal() != IDOK) return;
    SetWindowText(dialog.GetPathName());
    OnAfterUpdate();
  } else if (mode_ == BrowseMode_Folder) {
    ZcGuiPrint(L"\n[Browse for folder]\n");
    ZcEdInputRequestScope asking(ZcEdInputKind::kText);
    std::wstring line;
    // A cancelled or empty answer leaves the old text and skips OnAfterUpdate.
    if (ZcGuiReadAnswer(L"Folder (or ^C): ", line) != ZcGuiAnswer::kLine || line.empty()) return;
    SetWindowText(line.c_str());
    OnAfterUpdate();
  }
}

void CMFCEditBrowseCtrl::DrawHeadless(CDC& dc) {
  CEdit::DrawHeadless(dc);
  if (mode_ == BrowseMode_None) return;
  CRect r;
  GetClientRect(&r);
  // In a client area of 200 by 20 this gives x 178 to 199 and y 1 to 19, inside the border.
  CRect button(r.right - 22, r.top + 1, r.right - 1, r.bottom - 1);
  dc.FillSolidRect(&button, RGB(225, 225, 225));
  dc.SetTextColor(RGB(0, 0, 0));
  dc.DrawText(buttonText_, &button, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}
