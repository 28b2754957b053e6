// Model_FileSelector.cpp: the browse button's file dialog and the hand-over of its choice.
#include "plot/Model_FileSelector.h"

#include "plot/Plot_Settings.h"

void Model_FileSelector::EnableModelBrowse() {
  const CString filter = GetPlotSetting(L"ModelExtensionFilter");
  CString filters;
  filters.Format(L"%s|%s||", filter.GetString(), filter.GetString());
  // Drawings of this host are ".dxf" files where the platform's are ".dwg".
  EnableFileBrowseButton(L"dxf", filters.GetString(), OFN_HIDEREADONLY);
}

void Model_FileSelector::OnAfterUpdate() {
  if (onChosen) onChosen(GetWindowTextString());
}
