// Kroja_SizePoints_BaseSize_edit.cpp: the question before the first change of the base row.
#include "grading/Kroja_SizePoints_BaseSize_edit.h"

#include "host/gui/ZcGuiMessageBox.h"
#include "module/LoadText.h"
#include "module/Product.h"
#include "ui/DataGridMessages.h"

bool Kroja_SizePoints_BaseSize_edit::OnEditorKey(UINT key) {
  if (key == VK_RETURN || key == VK_ESCAPE) {
    confirmation = kNotAsked;
    Notify(key == VK_RETURN ? DataGridMsg().editKillFocus : DataGridMsg().editEscape, OwnId());
    return true;
  }
  if (confirmation == kNotAsked) {
    const int answer = MessageBox(LoadText(40238), kProductWord, MB_YESNO | MB_ICONEXCLAMATION);
    confirmation = answer == IDYES ? kConfirmed : kRefused;
  }
  if (confirmation == kRefused) return true;  // swallowed
  return UI_DG_Edit::OnEditorKey(key);
}

BOOL Kroja_SizePoints_BaseSize_edit::PreTranslateMessage(MSG* msg) {
  // A refused editor takes no typed characters either.
  if (msg->message == WM_CHAR && msg->hwnd == m_hWnd && confirmation == kRefused) return TRUE;
  return UI_DG_Edit::PreTranslateMessage(msg);
}
