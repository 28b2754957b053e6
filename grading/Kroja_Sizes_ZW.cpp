// Kroja_Sizes_ZW.cpp: the size table's searches and its display order.
#include "grading/Kroja_Sizes_ZW.h"

#include <algorithm>

#include "grading/Kroja_Sizes_Sorters.h"

bool Kroja_Sizes_ZW::GetBase(Kroja_Size& size) const {
  const auto found = std::find_if(sizes.begin(), sizes.end(), [](const Kroja_Size& s) { return s.base; });
  // Without a base size the caller's object is left unchanged.
  if (found == sizes.end()) return false;
  size = *found;
  return true;
}

CString Kroja_Sizes_ZW::BaseSizeName() {
  // A fresh table is loaded on each call, so the answer follows the drawing's present layers.
  Kroja_Sizes_ZW table;
  table.Load();
  Kroja_Size base;
  return table.GetBase(base) ? base.GetName() : CString(L"0");
}

bool Kroja_Sizes_ZW::Contains(const CString& name) const {
  return std::any_of(sizes.begin(), sizes.end(), [&](const Kroja_Size& s) { return s.name == name; });
}

void Kroja_Sizes_ZW::GetNames(CStringArray& names) const {
  // Names are added behind those already in the array; it is not cleared.
  for (const Kroja_Size& s : sizes) names.Add(s.name);
}

void Kroja_Sizes_ZW::Sort() {
  // The name order is the groundwork: the later passes are stable, so names that tie in them, such
  // as unlisted ones, keep it.
  std::stable_sort(sizes.begin(), sizes.end(),
                   [](const Kroja_Size& a, const Kroja_Size& b) { return a.name.Compare(b.name) < 0; });
  Kroja_Sizes_Sorters sorters;
  if (!sorters.IsLoaded()) sorters.LoadState();
  for (size_t k = 0; k < Kroja_Sizes_Sorters::Orderings().size(); ++k) {
    Kroja_Sizes_Sorters::SetCurrentIndex(k);
    // For "10", "8", "M", "S", an ordering S, M, L gives "S", "M", "10", "8"; a second ordering 8,
    // 10 then gives "8", "10", "S", "M". An unstable sort would lose the earlier passes.
    std::stable_sort(sizes.begin(), sizes.end(), [k](const Kroja_Size& a, const Kroja_Size& b) {
      return Kroja_Sizes_Sorters::Position(k, a.name) < Kroja_Sizes_Sorters::Position(k, b.name);
    });
  }
}

bool Kroja_Sizes_ZW::IsCutLayerName(const CString& layerName) {
  // The test for empty comes first, as there is no last character to read in an empty name.
  return !layerName.IsEmpty() && layerName.GetAt(layerName.GetLength() - 1) == L'\'';
}

bool Kroja_Sizes_ZW::IsReservedLayerName(const CString& layerName) {
  return layerName == L"0" || layerName.CompareNoCase(L"DEFPOINTS") == 0;
}
