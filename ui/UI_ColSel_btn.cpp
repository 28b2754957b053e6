// UI_ColSel_btn.cpp: painting a colour index, choosing one, and colouring layers with it.
#include "ui/UI_ColSel_btn.h"

#include <algorithm>

#include "host/gui/CDC.h"
#include "host/gui/ZcEdColorDialog.h"
#include "toolkit/DocumentLock.h"
#include "toolkit/Layers.h"
#include "toolkit/ResBuf.h"
#include "ui/DataGridMessages.h"
#include "ui/UIS_Color.h"

// Paints a button in an indexed colour and changes that index through the host's dialog. A click
// runs the dialog, reports to the owner, repaints, and only after a confirmed choice calls the
// hook that the layer button uses to recolour its layers.
void Zc_ColSel_btn::SetColorIndex(int index) {
  colorIndex_ = index;
  Invalidate();
}

int Zc_ColSel_btn::OnCreate(LPCREATESTRUCT createStruct) {
  if (UI_ColSel_btn::OnCreate(createStruct) == -1) return -1;
  owner_.DefaultTo(GetParent());
  return 0;
}

void Zc_ColSel_btn::DrawItem(LPDRAWITEMSTRUCT item) {
  CDC* dc = CDC::FromHandle(item->hDC);
  if (!dc) return;
  CRect client;
  GetClientRect(&client);
  dc->FillSolidRect(&client, UIS_Color::FromIndex(colorIndex_).Ref());
}

void Zc_ColSel_btn::OnKillFocus(CWnd* newWnd) {
  UI_ColSel_btn::OnKillFocus(newWnd);
  // The flag is set before sending, so a focus change caused by the owner's handler cannot send a
  // second message.
  if (notified_ || !owner_.IsLive()) return;
  notified_ = true;
  owner_.Send(DataGridMsg().colSelKill, 0);
}

BOOL Zc_ColSel_btn::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
    OnClicked();
    return FALSE;
  }
  return UI_ColSel_btn::OnChildNotify(message, wParam, lParam, result);
}

bool Zc_ColSel_btn::ChooseColour() {
  // A negative index opens the dialog on 0, but colorIndex_ itself changes only on confirmation:
  // -1 stays -1 after a cancel.
  int chosen = std::max(colorIndex_, 0);
  if (!zcedSetColorDialog(chosen, /*allowMetaColor=*/FALSE, chosen)) return false;
  colorIndex_ = chosen;
  return true;
}

void Zc_ColSel_btn::OnClicked() {
  const bool confirmed = ChooseColour();
  // The owner is told after a cancel too, and before the layers are recoloured.
  owner_.Send(DataGridMsg().colSelChanged, 0);
  Invalidate();
  if (confirmed) OnColourConfirmed();
}

int Zc_Layer_ColSel_btn::OnCreate(LPCREATESTRUCT createStruct) {
  if (Zc_ColSel_btn::OnCreate(createStruct) == -1) return -1;
  // With no layers, or when the first name is not found, the index from the constructor stays.
  if (layers_.GetSize() > 0) {
    if (ZcDbLayerTableRecord* first = FindLayer(layers_[0])) SetColorIndex(LayerColorIndex(first));
  }
  return 0;
}

// A cancelled dialog leaves the layers alone: they may have had colours of their own.
void Zc_Layer_ColSel_btn::OnColourConfirmed() {
  DocumentLock lock;
  for (int i = 0; i < layers_.GetSize(); ++i) {
    if (ZcDbLayerTableRecord* layer = FindLayer(layers_[i]))
      SetLayerColor(layer, static_cast<short>(ColorIndex()));
  }
  RunSimpleCommand(L"_REGEN");
}
