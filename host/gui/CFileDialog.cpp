// CFileDialog.cpp: the file dialog as a printed block and answered lines.
#include "host/gui/CFileDialog.h"

#include "host/gui/ZcGuiMessageBox.h"
#include "host/gui/ZcGuiPrompt.h"
#include "host/ed/ZcEdInputRequest.h"
#include "host/win/WinFiles.h"

namespace {

bool IsAbsolute(const std::wstring& path) {
  return (!path.empty() && (path[0] == L'\\' || path[0] == L'/')) || (path.size() > 1 && path[1] == L':');
}

size_t NameStart(const std::wstring& path) {
  const size_t slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? 0 : slash + 1;
}

// A dot before the name belongs to a folder: in a.b\c the name starts at 4 and the dot is at 1, so
// there is no extension.
std::wstring ExtensionOf(const std::wstring& path) {
  const size_t start = NameStart(path);
  const size_t dot = path.rfind(L'.');
  return dot == std::wstring::npos || dot < start ? std::wstring() : path.substr(dot + 1);
}

}  // namespace

CFileDialog::CFileDialog(BOOL openFileDialog, LPCTSTR defaultExtension, LPCTSTR fileName, DWORD flags,
                         LPCTSTR filter, CWnd* parent, DWORD, BOOL)
    : open_(openFileDialog != 0),
      defaultExtension_(defaultExtension ? defaultExtension : L""),
      initialName_(fileName ? fileName : L"") {
  m_ofn.Flags = flags;
  m_ofn.hwndOwner = parent ? parent->m_hWnd : nullptr;
  m_ofn.lpstrDefExt = defaultExtension;
  const std::wstring filterText = filter ? filter : L"";
  std::vector<std::wstring> parts;
  size_t start = 0;
  // Empty parts are kept so that descriptions and patterns stay paired. "A|*.a|B|*.b||" splits
  // into five parts; the pairing loop makes two filters and passes over the lone empty part at the
  // end.
  for (size_t bar = filterText.find(L'|'); bar != std::wstring::npos; bar = filterText.find(L'|', start)) {
    parts.push_back(filterText.substr(start, bar - start));
    start = bar + 1;
  }
  if (start < filterText.size()) parts.push_back(filterText.substr(start));
  for (size_t i = 0; i + 1 < parts.size(); i += 2)
    if (!parts[i].empty() || !parts[i + 1].empty()) filters_.emplace_back(parts[i], parts[i + 1]);
}

// The path is completed first and the rules are checked on the result: "plan" with folder C:\work
// and extension txt becomes C:\work\plan.txt. Each refusal prints its reason, or asks about
// replacing, and returns empty, which makes DoModal ask again.
std::wstring CFileDialog::Accept(const std::wstring& answer) {
  std::wstring path = answer;
  const std::wstring folder = m_ofn.lpstrInitialDir ? m_ofn.lpstrInitialDir : L"";
  if (!IsAbsolute(path) && !folder.empty()) {
    const wchar_t last = folder.back();
    path = folder + (last == L'\\' || last == L'/' ? L"" : L"\\") + path;
  }
  if (ExtensionOf(path).empty() && !defaultExtension_.empty()) {
    path += L"." + defaultExtension_;
  }
  const bool exists = zcwinFileExists(path.c_str()) && !zcwinIsDirectory(path.c_str());
  const std::wstring parent = path.substr(0, NameStart(path));
  const bool folderExists = parent.empty() || zcwinIsDirectory(parent.c_str());
  if (zcwinIsDirectory(path.c_str())) {
    ZcGuiPrint(L"That is a folder: " + path + L"\n");
    return {};
  }
  if (open_ && (m_ofn.Flags & OFN_FILEMUSTEXIST) && !exists) {
    ZcGuiPrint(path + L"\nFile not found.\nCheck the file name and try again.\n");
    return {};
  }
  // Saving needs an existing folder whatever the flags say; opening needs one under
  // OFN_PATHMUSTEXIST. A bare name has no folder part and passes.
  if ((m_ofn.Flags & OFN_PATHMUSTEXIST || !open_) && !folderExists) {
    ZcGuiPrint(path + L"\nPath does not exist.\nCheck the path and try again.\n");
    return {};
  }
  // An answer other than Yes returns to the file name question instead of cancelling the dialog.
  if (!open_ && exists && (m_ofn.Flags & OFN_OVERWRITEPROMPT)) {
    const std::wstring question = path.substr(NameStart(path)) + L" already exists.\nDo you want to replace it?";
    if (ZcGuiMessageBox(question.c_str(), m_ofn.lpstrTitle ? m_ofn.lpstrTitle : L"Save As",
                        MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
      return {};
  }
  return path;
}

INT_PTR CFileDialog::DoModal() {
  std::wstring block = L"\n[" + std::wstring(m_ofn.lpstrTitle ? m_ofn.lpstrTitle : open_ ? L"Open" : L"Save As") +
                       L"]\n";
  if (m_ofn.lpstrInitialDir && *m_ofn.lpstrInitialDir) block += L"Folder: " + std::wstring(m_ofn.lpstrInitialDir) + L"\n";
  if (!filters_.empty()) {
    block += L"Files of type:";
    for (size_t i = 0; i < filters_.size(); ++i) block += (i ? L"; " : L" ") + filters_[i].first;
    block += L"\n";
  }
  if (!initialName_.empty()) block += L"File name: " + initialName_ + L"\n";
  ZcGuiPrint(block);
  // Held across the whole loop, so repeated questions after a refused answer belong to the same
  // request.
  ZcEdInputRequestScope asking(ZcEdInputKind::kText);
  for (;;) {
    std::wstring line;
    const ZcGuiAnswer answer = ZcGuiReadAnswer(L"File name (or ^C): ", line);
    // Both ^C and the end of input cancel, and path_ keeps its earlier value.
    if (answer != ZcGuiAnswer::kLine) return IDCANCEL;
    // An empty line accepts the offered name. Surrounding quotes are removed next, so a pair of
    // quotes with nothing inside also counts as empty and the question is repeated.
    if (line.empty()) line = initialName_;
    if (line.size() >= 2 && line.front() == L'"' && line.back() == L'"') line = line.substr(1, line.size() - 2);
    if (line.empty()) continue;
    const std::wstring accepted = Accept(line);
    if (accepted.empty()) continue;
    path_ = accepted;
    return IDOK;
  }
}

CString CFileDialog::GetFileName() const { return CString(path_.substr(NameStart(path_))); }

CString CFileDialog::GetFileExt() const { return CString(ExtensionOf(path_)); }

// Cuts at the last dot: a.tar.gz gives a.tar.
CString CFileDialog::GetFileTitle() const {
  std::wstring name = path_.substr(NameStart(path_));
  const size_t dot = name.rfind(L'.');
  return CString(dot == std::wstring::npos ? name : name.substr(0, dot));
}

// Leaves out the separator before the name: C:\a\b.txt gives C:\a, and a bare name gives an empty
// folder.
CString CFileDialog::GetFolderPath() const {
  const size_t start = NameStart(path_);
  return CString(start == 0 ? std::wstring() : path_.substr(0, start - 1));
}
