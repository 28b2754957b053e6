// Kroja_Sizes_Sorters.cpp: reading the orderings file into the shared list of orderings.
#include "grading/Kroja_Sizes_Sorters.h"

#include "construction/Kroja_Settings.h"
#include "host/win/WinFiles.h"
#include "toolkit/ModuleFolders.h"
#include "toolkit/TextLines.h"
#include "toolkit/UI_StringArray.h"

namespace {

// One instance serves all Kroja_Sizes_Sorters objects, which is why a temporary sorter can load
// orderings that the static methods then return.
struct SharedOrderings {
  std::vector<Kroja_Sizes_Sorters::Ordering> orderings;
  size_t current = 0;
};

SharedOrderings& Shared() {
  // Built on the first call, so use from another file's static initialisation does not depend on
  // initialisation order.
  static SharedOrderings shared;
  return shared;
}

}  // namespace

// Loaded means not empty: a file that gave no ordering counts as not loaded and is tried again.
bool Kroja_Sizes_Sorters::IsLoaded() { return !Shared().orderings.empty(); }

void Kroja_Sizes_Sorters::LoadState() {
  const CString path = InstallFilePath(Kroja_Settings().GetValue(L"SortersPath"));
  if (path.IsEmpty() || !zcwinFileExists(path)) return;
  UI_StringArray lines;
  if (!ReadLines(path, lines)) return;
  // Orderings are appended without clearing the list, so a second call without Release would
  // double them; Sort checks IsLoaded first. Line order is kept, and it decides which ordering
  // dominates.
  for (const CString& line : lines) {
    UI_StringArray fields;
    Split(line, Kroja_Settings().GetValue(L"SortersSeparator"), /*trim=*/true, fields);
    Ordering ordering;
    for (CString field : fields) ordering.push_back(field.Trim(L"\t\n "));
    Shared().orderings.push_back(std::move(ordering));
  }
  Shared().current = 0;
}

const std::vector<Kroja_Sizes_Sorters::Ordering>& Kroja_Sizes_Sorters::Orderings() { return Shared().orderings; }

size_t Kroja_Sizes_Sorters::Position(size_t k, const CString& name) {
  // An index k beyond the list throws from at().
  const Ordering& ordering = Shared().orderings.at(k);
  for (size_t i = 0; i < ordering.size(); ++i) {
    // The comparison is exact, case included, and the first of two equal names gives the position.
    if (ordering[i] == name) return i;
  }
  return kUnlisted;
}

size_t Kroja_Sizes_Sorters::CurrentIndex() { return Shared().current; }

// The index is stored unchecked.
void Kroja_Sizes_Sorters::SetCurrentIndex(size_t k) { Shared().current = k; }

void Kroja_Sizes_Sorters::Release() {
  // Empties the list that Orderings() refers to, so references to single orderings end here, and
  // the next Sort reads the file again.
  Shared().orderings.clear();
  Shared().current = 0;
}
