// RepositoryFileKind.cpp: the extension of a file name against the two extensions of the plot settings.
#include "plot/RepositoryFileKind.h"

#include "plot/Plot_Settings.h"
#include "toolkit/UI_Path.h"

namespace {

bool HasExtension(const CString& path, const CString& extension) {
  // An empty setting matches nothing; otherwise "plan.", with no text after its dot, would count
  // as this kind.
  if (extension.IsEmpty()) return false;
  UI_Path file(path);
  file.Normalize();
  // The dot is sought in the file name alone, so a folder called "v1.2" lends no extension to a
  // name without one.
  const CString name = file.GetFileName();
  const int dot = name.ReverseFind(L'.');
  return dot >= 0 && name.Mid(dot + 1).CompareNoCase(extension) == 0;
}

bool IsKind(const CString& path, const wchar_t* kindKey, const wchar_t* otherKey) {
  const CString kind = GetPlotSetting(kindKey);
  const CString other = GetPlotSetting(otherKey);
  return HasExtension(path, kind) && kind.CompareNoCase(other) != 0;
}

}  // namespace

bool IsLayoutSizeFile(const CString& path) {
  return IsKind(path, L"Layout_FileExtension", L"WarehouseFileExtension");
}

bool IsRepositoryFile(const CString& path) {
  return IsKind(path, L"WarehouseFileExtension", L"Layout_FileExtension");
}
