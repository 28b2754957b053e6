// UI_ColSel_btn.h: the colour buttons of grid cells — the base, the one that paints a host colour index
// and lets the user pick another in the host's colour dialog, and the one that colours a list of layers.
#pragma once

#include "host/win/CStringArray.h"
#include "ui/EditorOwner.h"
#include "ui/UI_Button.h"

class UI_ColSel_btn : public UI_Button {};

class Zc_ColSel_btn : public UI_ColSel_btn {
 public:
  explicit Zc_ColSel_btn(CWnd* owner = nullptr, int colorIndex = 7) : colorIndex_(colorIndex) { owner_.Set(owner); }
  int ColorIndex() const { return colorIndex_; }
  void SetColorIndex(int index);
  void DrawItem(LPDRAWITEMSTRUCT item) override;

 protected:
  int OnCreate(LPCREATESTRUCT createStruct) override;
  void OnKillFocus(CWnd* newWnd) override;
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  // Runs the colour dialog on the current index; true when the user confirmed a colour.
  bool ChooseColour();
  void OnClicked();
  // After the owner heard of a colour the user confirmed.
  virtual void OnColourConfirmed() {}

 private:
  int colorIndex_;
  EditorOwner owner_;
  bool notified_ = false;
};

class Zc_Layer_ColSel_btn : public Zc_ColSel_btn {
 public:
  Zc_Layer_ColSel_btn(CWnd* owner, const CStringArray& layerNames) : Zc_ColSel_btn(owner), layers_(layerNames) {}
  const CStringArray& LayerNames() const { return layers_; }
  // One more layer that a chosen colour goes to.
  void AddLayer(const CString& layerName) { layers_.Add(layerName); }

 protected:
  int OnCreate(LPCREATESTRUCT createStruct) override;
  void OnColourConfirmed() override;

 private:
  CStringArray layers_;  // the first one gives the colour shown
};
