// Zc_Layer_Visibility_chck.cpp: a click shows or hides the layer and regenerates the drawing.
#include "ui/Zc_Layer_Visibility_chck.h"

#include "toolkit/DocumentLock.h"
#include "toolkit/Layers.h"
#include "toolkit/ResBuf.h"

void Zc_Layer_Visibility_chck::OnClicked() {
  DocumentLock lock;
  const bool shown = GetCheck() == BST_CHECKED;  // the click has flipped it already
  RestoreLayerVisibility({{layerName_.str(), shown}});
  RunSimpleCommand(L"_REGEN");
}
