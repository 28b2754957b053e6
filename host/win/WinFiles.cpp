// WinFiles.cpp: the path mapping every file access goes through, file and folder operations, and the
// folder search with Windows wildcards.
#include "host/win/WinFiles.h"

#include <algorithm>
#include <cwctype>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

fs::path nativeFs(const wchar_t* path) { return fs::path(zcwinNativePath(path)); }

bool isSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

}  // namespace

// Copies the path one character at a time, writing "/" for either separator unless the output
// already ends in one. "C:\a\\b" becomes "/a/b", a bare "C:" becomes empty, and "C:a" keeps its
// prefix because no separator follows the colon. A null path is treated as empty.
std::string zcwinNativePath(const wchar_t* path) {
  std::wstring_view in(path ? path : L"");
  // "C:\a" and "C:/a" are absolute: the drive letter has no meaning here.
  if (in.size() >= 2 && in[1] == L':' && std::iswalpha(static_cast<wint_t>(in[0])) &&
      (in.size() == 2 || isSeparator(in[2])))
    in.remove_prefix(2);
  std::wstring out;
  out.reserve(in.size());
  for (wchar_t c : in) {
    if (isSeparator(c)) {
      if (!out.empty() && out.back() == L'/') continue;
      out += L'/';
    } else {
      out += c;
    }
  }
  return zcwinToUtf8(out);
}

std::string zcwinNativePath(const std::wstring& path) { return zcwinNativePath(path.c_str()); }

bool zcwinFileExists(const wchar_t* path) {
  std::error_code ec;
  return path && *path && fs::exists(nativeFs(path), ec);
}

bool zcwinIsDirectory(const wchar_t* path) {
  std::error_code ec;
  return path && *path && fs::is_directory(nativeFs(path), ec);
}

BOOL PathFileExistsW(LPCWSTR path) { return zcwinFileExists(path) ? TRUE : FALSE; }

BOOL CreateDirectoryW(LPCWSTR path, void*) {
  std::error_code ec;
  if (!path || !*path) return FALSE;
  // create_directory answers false without an error when the folder is already there, so both its
  // result and ec decide.
  return fs::create_directory(nativeFs(path), ec) && !ec ? TRUE : FALSE;
}

bool zcwinCreateDirectories(const wchar_t* path) {
  std::error_code ec;
  if (!path || !*path) return false;
  fs::create_directories(nativeFs(path), ec);
  // The result of create_directories is no use here, as it is false when nothing had to be made;
  // testing for the folder afterwards makes an existing one count as success.
  return !ec && fs::is_directory(nativeFs(path), ec);
}

BOOL CopyFileW(LPCWSTR from, LPCWSTR to, BOOL failIfExists) {
  if (!from || !to) return FALSE;
  std::error_code ec;
  const auto options = failIfExists ? fs::copy_options::none : fs::copy_options::overwrite_existing;
  return fs::copy_file(nativeFs(from), nativeFs(to), options, ec) && !ec ? TRUE : FALSE;
}

BOOL DeleteFileW(LPCWSTR path) {
  std::error_code ec;
  // fs::remove would also delete an empty folder, so folders are turned away first;
  // RemoveDirectoryW makes the opposite test.
  if (!path || zcwinIsDirectory(path)) return FALSE;
  return fs::remove(nativeFs(path), ec) && !ec ? TRUE : FALSE;
}

BOOL MoveFileW(LPCWSTR from, LPCWSTR to) {
  if (!from || !to) return FALSE;
  std::error_code ec;
  fs::rename(nativeFs(from), nativeFs(to), ec);
  return ec ? FALSE : TRUE;
}

BOOL RemoveDirectoryW(LPCWSTR path) {
  std::error_code ec;
  if (!zcwinIsDirectory(path)) return FALSE;
  return fs::remove(nativeFs(path), ec) && !ec ? TRUE : FALSE;
}

std::FILE* zcwinOpenFile(const wchar_t* path, const wchar_t* mode) {
  if (!path || !mode) return nullptr;
  return std::fopen(zcwinNativePath(path).c_str(), zcwinToUtf8(mode).c_str());
}

bool zcwinWildcardMatch(const wchar_t* pattern, const wchar_t* name) {
  if (!pattern || !name) return false;
  // Taken literally, "*.*" would demand a dot and miss names such as "README".
  if (std::wcscmp(pattern, L"*.*") == 0) return true;
  const std::wstring p = zcwinToLower(pattern), n = zcwinToLower(name);
  // Iterative match with one backtrack point for the last '*'.
  size_t pi = 0, ni = 0, star = std::wstring::npos, mark = 0;
  while (ni < n.size()) {
    if (pi < p.size() && (p[pi] == L'?' || p[pi] == n[ni])) {
      ++pi, ++ni;
    } else if (pi < p.size() && p[pi] == L'*') {
      star = pi++;
      mark = ni;
    } else if (star != std::wstring::npos) {
      pi = star + 1;
      ni = ++mark;
    } else {
      return false;
    }
  }
  while (pi < p.size() && p[pi] == L'*') ++pi;
  return pi == p.size();
}

// Collects every match at once, so the other methods read a snapshot and not the live folder. No
// entry is current yet: FindNextFile must be called before the getters have anything to report.
BOOL CFileFind::FindFile(LPCTSTR pattern, DWORD) {
  Close();
  const std::wstring full = pattern && *pattern ? pattern : L"*.*";
  const size_t slash = full.find_last_of(L"\\/");
  m_root = slash == std::wstring::npos ? L"" : full.substr(0, slash + 1);
  const std::wstring namePattern = full.substr(slash == std::wstring::npos ? 0 : slash + 1);
  const bool wild = namePattern.find_first_of(L"*?") != std::wstring::npos;
  std::error_code ec;
  // Without a wildcard the pattern names one file or folder, so there is no need to list the
  // folder. A pattern that ends in a separator has no name part and finds nothing.
  if (!wild) {
    const fs::path p = nativeFs(full.c_str());
    if (!namePattern.empty() && fs::exists(p, ec)) {
      const bool dir = fs::is_directory(p, ec);
      m_entries.push_back({namePattern, dir, dir ? 0 : static_cast<ULONGLONG>(fs::file_size(p, ec))});
    }
    return m_entries.empty() ? FALSE : TRUE;
  }
  const fs::path folder = m_root.empty() ? fs::path(".") : nativeFs(m_root.c_str());
  // directory_iterator leaves out "." and "..", so they are added by hand when the pattern matches
  // them.
  for (const wchar_t* dots : {L".", L".."}) {
    if (zcwinWildcardMatch(namePattern.c_str(), dots) && fs::is_directory(folder, ec)) m_entries.push_back({dots, true, 0});
  }
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::wstring name = zcwinFromUtf8(it->path().filename().string());
    if (!zcwinWildcardMatch(namePattern.c_str(), name.c_str())) continue;
    // A separate error code keeps a failure on one entry from ending the loop, which stops when ec
    // is set.
    std::error_code e2;
    const bool dir = it->is_directory(e2);
    m_entries.push_back({name, dir, dir ? 0 : static_cast<ULONGLONG>(it->file_size(e2))});
  }
  std::sort(m_entries.begin(), m_entries.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
  return m_entries.empty() ? FALSE : TRUE;
}

// Makes the next entry current and answers whether another follows. With two matches the first
// call answers TRUE and the second FALSE, yet both entries are valid, so a caller must handle the
// current entry before it acts on FALSE. Further calls stay on the last entry.
BOOL CFileFind::FindNextFile() {
  if (m_next >= m_entries.size()) return FALSE;
  m_current = static_cast<long>(m_next++);
  return m_next < m_entries.size() ? TRUE : FALSE;
}

void CFileFind::Close() {
  m_entries.clear();
  m_root.clear();
  m_next = 0;
  m_current = -1;
}

CString CFileFind::GetFileName() const {
  return m_current < 0 ? CString() : CString(m_entries[static_cast<size_t>(m_current)].name);
}

CString CFileFind::GetFilePath() const { return m_current < 0 ? CString() : CString(m_root) + GetFileName(); }

CString CFileFind::GetFileTitle() const {
  const CString name = GetFileName();
  const int dot = name.ReverseFind(L'.');
  // A dot in first place does not start an extension, so ".profile" is kept whole, while
  // "a.tar.gz" gives "a.tar".
  return dot <= 0 ? name : name.Left(dot);
}

CString CFileFind::GetRoot() const { return CString(m_root); }

BOOL CFileFind::IsDirectory() const {
  return m_current >= 0 && m_entries[static_cast<size_t>(m_current)].directory ? TRUE : FALSE;
}

BOOL CFileFind::IsDots() const {
  const CString name = GetFileName();
  return IsDirectory() && (name == L"." || name == L"..") ? TRUE : FALSE;
}

ULONGLONG CFileFind::GetLength() const {
  return m_current < 0 ? 0 : m_entries[static_cast<size_t>(m_current)].size;
}
