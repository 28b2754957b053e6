// Marker_Settings.cpp: the three markers' settings, a source folder's first drawing, and the symbol check.
#include "construction/Marker_Settings.h"

#include <algorithm>
#include <vector>

#include "construction/Kroja_Settings.h"
#include "construction/Kroja_SpecialPoint.h"
#include "host/db/ZcDbDatabase.h"
#include "host/win/WinFiles.h"
#include "host/win/WinText.h"
#include "module/LoadText.h"
#include "toolkit/ModuleFolders.h"
#include "toolkit/Printer.h"
#include "ui/UI_DwgListCtrl.h"

namespace {

constexpr unsigned kFileNotFoundText = 42003;
constexpr unsigned kDamagedTemplateText = 44005;

// Size 0 lies below kUnread, so each marker starts unread and gets its size and source from
// ReadIfNeeded.
Marker_Setting g_notch{L"NotchSize", L"Notch", 0, CString()};
Marker_Setting g_hole{L"HoleSize", L"Holes", 0, CString()};
Marker_Setting g_specialPoint{L"SpecPointSize", L"Special points", 0, CString()};

bool EndsWithNoCase(const CString& name, const CString& ending) {
  return name.GetLength() >= ending.GetLength() && name.Right(ending.GetLength()).CompareNoCase(ending) == 0;
}

bool IsFolder(const CString& path) {
  CFileFind find;
  // CFileFind matches no folder whose path ends in a slash, so trailing ones are cut; a lone slash
  // is kept.
  CString bare = path;
  while (bare.GetLength() > 1 && (bare.Right(1) == L"\\" || bare.Right(1) == L"/")) bare = bare.Left(bare.GetLength() - 1);
  if (!find.FindFile(bare)) return false;
  // The attributes can be read only after FindNextFile. Its result is ignored, since it tells
  // whether another match follows.
  find.FindNextFile();
  return find.IsDirectory() != FALSE;
}

}  // namespace

// The size alone marks a marker as read: if it stays below 0.00001, the next call reads it again
// and resets the source too.
void Marker_Setting::ReadIfNeeded() {
  if (size >= kUnread) return;
  size = Kroja_Settings().GetReal(sizeKey);
  source = GetModulePath() + L"\\Templates\\" + templateName;
}

void Marker_Setting::Choose(double chosenSize, const CString& chosenSource) {
  size = chosenSize;
  if (!chosenSource.IsEmpty()) source = chosenSource;
}

Marker_Setting& NotchMarker() { return g_notch; }
Marker_Setting& HoleMarker() { return g_hole; }
Marker_Setting& SpecialPointMarker() { return g_specialPoint; }

void ForgetMarkerSettings() {
  for (Marker_Setting* marker : {&g_notch, &g_hole, &g_specialPoint}) {
    marker->size = 0;
    marker->source.Empty();
  }
}

CString SymbolDrawingOf(const CString& source) {
  const CString folder = InstallFilePath(source);
  if (source.IsEmpty() || !IsFolder(folder)) return source;
  std::vector<CString> drawings;
  CFileFind find;
  BOOL more = find.FindFile(folder + L"\\*");
  while (more) {
    // FindNextFile loads an entry and tells whether another follows, so the entry is examined even
    // when `more` has just turned false.
    more = find.FindNextFile();
    if (!find.IsDots() && !find.IsDirectory() && EndsWithNoCase(find.GetFileName(), UI_DwgListCtrl::kDrawingExtension))
      drawings.push_back(find.GetFilePath());
  }
  if (drawings.empty()) return source;
  // StrCmpLogicalW compares runs of digits as numbers, so "V2.dwg" comes before "V10.dwg". Only
  // the first is needed, hence no sort.
  return *std::min_element(drawings.begin(), drawings.end(),
                           [](const CString& a, const CString& b) { return StrCmpLogicalW(a, b) < 0; });
}

int EnsureSymbolBlock(const Kroja_SpecialPoint& symbol) {
  CString blockName;
  const int es = symbol.FindBlock(blockName);
  if (es == 0) return 0;
  CString message;
  // Any status other than a missing file gets the damaged-template text.
  const unsigned text = es == Zcad::eFileMissing ? kFileNotFoundText : kDamagedTemplateText;
  message.Format(LoadText(text), InstallFilePath(symbol.source).GetString());
  PrintText(message, /*newLineFirst=*/true);
  return es;
}
