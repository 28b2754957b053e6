// WinFiles.h: the file system as the module sees it — Windows-style paths mapped to the host's, file tests,
// folders, copies, and the CFileFind search with wildcards.
#pragma once

#include <string>
#include <vector>

#include "host/win/CString.h"
#include "host/win/WinTypes.h"

// The one mapping used by every file access: "\" becomes "/", runs of separators become one, and a drive
// prefix ("C:") before a separator is dropped so "C:\a" is "/a". Answers UTF-8.
std::string zcwinNativePath(const wchar_t* path);
std::string zcwinNativePath(const std::wstring& path);

bool zcwinFileExists(const wchar_t* path);    // a file or a folder
bool zcwinIsDirectory(const wchar_t* path);
BOOL PathFileExistsW(LPCWSTR path);
#define PathFileExists PathFileExistsW
BOOL CreateDirectoryW(LPCWSTR path, void* security);  // FALSE when it exists or its parent is missing
#define CreateDirectory CreateDirectoryW
bool zcwinCreateDirectories(const wchar_t* path);      // with every missing parent
BOOL CopyFileW(LPCWSTR from, LPCWSTR to, BOOL failIfExists);
#define CopyFile CopyFileW
BOOL DeleteFileW(LPCWSTR path);
#define DeleteFile DeleteFileW
BOOL MoveFileW(LPCWSTR from, LPCWSTR to);  // replaces an existing target
#define MoveFile MoveFileW
BOOL RemoveDirectoryW(LPCWSTR path);
// A FILE* for byte access (mode as fopen's, e.g. L"rb"); nullptr when it cannot be opened.
std::FILE* zcwinOpenFile(const wchar_t* path, const wchar_t* mode);

// Wildcard match of a file name as Windows does it: "*" any run, "?" one character, ignoring case;
// "*.*" matches every name.
bool zcwinWildcardMatch(const wchar_t* pattern, const wchar_t* name);

// Search of one folder by a pattern ("C:\dir\*.dwg", "dir/*", or an exact path). Results come in name
// order; "." and ".." are reported for a "*" pattern, as Windows does.
class CFileFind {
 public:
  CFileFind() = default;
  ~CFileFind() = default;
  BOOL FindFile(LPCTSTR pattern = L"*.*", DWORD flags = 0);
  // Moves to the next match; answers FALSE when the one now current is the last.
  BOOL FindNextFile();
  void Close();

  CString GetFileName() const;   // "b.txt"
  CString GetFilePath() const;   // the folder of the pattern + "\" + name, in the pattern's own style
  CString GetFileTitle() const;  // "b"
  CString GetRoot() const;       // the folder of the pattern, with its final separator
  BOOL IsDirectory() const;
  BOOL IsDots() const;
  ULONGLONG GetLength() const;

 private:
  struct Entry {
    std::wstring name;
    bool directory = false;
    ULONGLONG size = 0;
  };
  std::wstring m_root;  // as given, with separator
  std::vector<Entry> m_entries;
  size_t m_next = 0;     // entry FindNextFile will make current
  long m_current = -1;
};
