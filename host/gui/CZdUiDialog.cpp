// CZdUiDialog.cpp: the editor-command pair and the resize layout of the host's dialog.
#include "host/gui/CZdUiDialog.h"

// Lets a dialog leave the screen while the command line reads input, and lays out its controls
// again when its size changes. Begin hides the window and sets a flag; complete and cancel do
// nothing unless that flag is set. OnInitDialog records the starting client size, and until then
// OnSize leaves the controls alone.
CZdUiDialog::CZdUiDialog(UINT templateId, CWnd* parent, HINSTANCE resources)
    : CDialogEx(templateId, parent), resources_(resources) {}

BOOL CZdUiDialog::BeginEditorCommand() {
  if (inEditorCommand_ || !m_hWnd) return FALSE;
  inEditorCommand_ = true;
  ShowWindow(SW_HIDE);
  return TRUE;
}

void CZdUiDialog::CompleteEditorCommand(BOOL restoreDialogs) {
  if (!inEditorCommand_) return;
  inEditorCommand_ = false;
  if (restoreDialogs && m_hWnd) ShowWindow(SW_SHOW);
}

void CZdUiDialog::CancelEditorCommand() { CompleteEditorCommand(/*restoreDialogs=*/TRUE); }

BOOL CZdUiDialog::OnInitDialog() {
  const BOOL result = CDialogEx::OnInitDialog();
  CRect client;
  GetClientRect(&client);
  originalSize_ = client.Size();
  return result;
}

void CZdUiDialog::OnSize(UINT type, int cx, int cy) {
  CDialogEx::OnSize(type, cx, cy);
  if (originalSize_.cx == 0 && originalSize_.cy == 0) return;
  const LONG dx = cx - originalSize_.cx;
  const LONG dy = cy - originalSize_.cy;
  for (auto& [id, layout] : layout_) {
    CWnd* control = GetDlgItem(static_cast<int>(id));
    if (!control) continue;
    if (!layout.known) {
      // Control rectangles as laid out before the first resize, relative to the dialog.
      control->GetWindowRect(&layout.original);
      ScreenToClient(&layout.original);
      layout.known = true;
    }
    CRect r = layout.original;
    // Shares apply to the starting rectangle, not the current one, so rounding never builds up.
    // With moveX 50, a dialog 41 wider than at the start shifts the control by 41 * 50 / 100 = 20.
    r.OffsetRect(dx * layout.moveX / 100, dy * layout.moveY / 100);
    r.right += dx * layout.stretchX / 100;
    r.bottom += dy * layout.stretchY / 100;
    control->MoveWindow(&r);
  }
}
