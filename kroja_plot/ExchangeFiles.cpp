// ExchangeFiles.cpp: file dialog, whole files, selections and texts of the exchange commands.
#include "kroja_plot/ExchangeFiles.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "construction/Kroja_Form.h"
#include "host/gui/CFileDialog.h"
#include "host/win/WinFiles.h"
#include "module/LoadText.h"
#include "toolkit/Printer.h"
#include "toolkit/SSGet.h"

CString PlotText(unsigned number) { return LoadText(number); }

bool AskPath(bool open, const wchar_t* extension, unsigned filterName, unsigned title, CString& path) {
  // Name and pattern are split by "|" and the list ends with "||": for dxf the pattern part is
  // "*.dxf".
  const CString filter = PlotText(filterName) + L"|*." + extension + L"||";
  const DWORD flags = open ? (OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST) : (OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT);
  CFileDialog dialog(open ? TRUE : FALSE, extension, nullptr, flags, filter);
  const CString caption = PlotText(title);
  // The dialog keeps only the pointer, so `caption` has to stay alive until DoModal returns.
  dialog.m_ofn.lpstrTitle = caption.GetString();
  if (dialog.DoModal() != IDOK) return false;
  path = dialog.GetPathName();
  return !path.IsEmpty();
}

// Binary mode keeps line ends as they are in the file. `text` is left alone when the file does not
// open; an empty file succeeds with an empty text.
bool ReadWholeFile(const CString& path, std::string& text) {
  std::ifstream in(zcwinNativePath(path.str()), std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  text = s.str();
  return !in.bad();
}

bool WriteWholeFile(const CString& path, const std::string& text) {
  const std::string native = zcwinNativePath(path.str());
  const std::string temporary = native + ".new";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << text;
    if (!out.flush()) return false;
  }
  std::error_code ec;
  std::filesystem::rename(temporary, native, ec);
  if (ec) std::filesystem::remove(temporary, ec);
  return !ec;
}

CString WithExtension(const CString& path, const wchar_t* extension) {
  const std::wstring p = path.str();
  const size_t slash = p.find_last_of(L"\\/");
  const size_t dot = p.rfind(L'.');
  // A dot before the last slash belongs to a folder: "v1.2/coat" with "rul" becomes
  // "v1.2/coat.rul", not "v1.rul".
  const std::wstring stem = (dot == std::wstring::npos || (slash != std::wstring::npos && dot < slash)) ? p : p.substr(0, dot);
  return CString((stem + L"." + extension).c_str());
}

CString FileTitle(const CString& path) {
  const std::wstring p = path.str();
  const size_t slash = p.find_last_of(L"\\/");
  std::wstring name = slash == std::wstring::npos ? p : p.substr(slash + 1);
  // Searched after the folder is cut off, so dots in folder names do not matter; only the last
  // extension goes, "coat.v2.dxf" giving "coat.v2".
  const size_t dot = name.rfind(L'.');
  if (dot != std::wstring::npos) name = name.substr(0, dot);
  return CString(name.c_str());
}

bool SelectOrAll(unsigned prompt, ZcDbObjectIdArray& ids) {
  PrintText(PlotText(prompt), /*newLineFirst=*/true);
  SSGet selection;
  if (selection.Run() != 0) return false;
  ids = selection.ids;
  return true;
}

// Entities that Kroja_Form cannot read are skipped, so the result may be empty for a non-empty
// selection. Names keep the order in which they are first met.
std::vector<CString> PiecesOf(const ZcDbObjectIdArray& ids) {
  std::vector<CString> names;
  for (const ZcDbObjectId& id : ids) {
    Kroja_Form form;
    if (form.FromEntity(id) != 0) continue;
    if (std::find(names.begin(), names.end(), form.pieceName) == names.end()) names.push_back(form.pieceName);
  }
  return names;
}
