// CFileDialog.h: the open/save file dialog — printed with its title, folder and filters, answered with a
// path (relative paths are taken from the initial folder) or ^C; it applies the default extension and
// the must-exist and overwrite rules, asking again when an answer breaks them.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "host/gui/CWnd.h"

constexpr DWORD OFN_READONLY = 0x00000001;
constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
constexpr DWORD OFN_NOCHANGEDIR = 0x00000008;
constexpr DWORD OFN_ALLOWMULTISELECT = 0x00000200;
constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;
constexpr DWORD OFN_CREATEPROMPT = 0x00002000;
constexpr DWORD OFN_NOREADONLYRETURN = 0x00008000;
constexpr DWORD OFN_EXPLORER = 0x00080000;
constexpr DWORD OFN_ENABLESIZING = 0x00800000;

struct OPENFILENAME {
  DWORD lStructSize = sizeof(OPENFILENAME);
  HWND hwndOwner = nullptr;
  LPCWSTR lpstrFilter = nullptr;
  DWORD nFilterIndex = 1;
  LPWSTR lpstrFile = nullptr;
  DWORD nMaxFile = 0;
  LPCWSTR lpstrInitialDir = nullptr;
  LPCWSTR lpstrTitle = nullptr;
  DWORD Flags = 0;
  LPCWSTR lpstrDefExt = nullptr;
};

class CFileDialog {
 public:
  // filter: "Description|pattern|Description|pattern||", as the MFC constructor takes it.
  explicit CFileDialog(BOOL openFileDialog, LPCTSTR defaultExtension = nullptr, LPCTSTR fileName = nullptr,
                       DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR filter = nullptr,
                       CWnd* parent = nullptr, DWORD size = 0, BOOL vistaStyle = TRUE);
  virtual ~CFileDialog() = default;
  CFileDialog(const CFileDialog&) = delete;
  CFileDialog& operator=(const CFileDialog&) = delete;

  virtual INT_PTR DoModal();  // IDOK with a path, IDCANCEL on ^C or when no input is left
  CString GetPathName() const { return CString(path_); }
  CString GetFileName() const;
  CString GetFileExt() const;
  CString GetFileTitle() const;
  CString GetFolderPath() const;
  OPENFILENAME& GetOFN() { return m_ofn; }
  bool IsOpenDialog() const { return open_; }
  const std::vector<std::pair<std::wstring, std::wstring>>& Filters() const { return filters_; }

  OPENFILENAME m_ofn;

 private:
  // Checks an answer against the rules; answers the path to take, or empty to ask again.
  std::wstring Accept(const std::wstring& answer);
  bool open_;
  std::wstring defaultExtension_;
  std::wstring initialName_;
  std::vector<std::pair<std::wstring, std::wstring>> filters_;  // (description, patterns)
  std::wstring path_;
};
