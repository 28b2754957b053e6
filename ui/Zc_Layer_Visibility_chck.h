// Zc_Layer_Visibility_chck.h: the check cell that switches a drawing layer on and off.
#pragma once

#include "ui/UI_Button.h"

class Zc_Layer_Visibility_chck : public UI_CheckBox {
 public:
  Zc_Layer_Visibility_chck(CWnd* owner, const CString& layerName) : UI_CheckBox(owner), layerName_(layerName) {}
  const CString& LayerName() const { return layerName_; }

 protected:
  void OnClicked() override;

 private:
  CString layerName_;
};
