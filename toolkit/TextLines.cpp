// TextLines.cpp: reading and writing the module's text files line by line through the host's text files.
#include "toolkit/TextLines.h"

#include "host/win/WinText.h"

// Moves whole text files to and from arrays of lines. Reading appends to the caller's arrays and
// notes how each line's bytes were encoded; writing reports a failure at any step, including the
// final close.
bool ReadLines(const CString& path, CStringArray& lines) {
  std::vector<bool> stray;
  return ReadLines(path, lines, stray);
}

bool ReadLines(const CString& path, CStringArray& lines, std::vector<bool>& stray) {
  ZcwinTextFile file;
  if (!file.Open(path, L"r, ccs=UNICODE")) return false;
  std::vector<bool> legacy;
  bool anyUtf8 = false;
  for (CString line; file.ReadString(line);) {
    lines.Add(line);
    legacy.push_back(file.lastLineBytes() == ZcwinLineBytes::Legacy);
    anyUtf8 = anyUtf8 || file.lastLineBytes() == ZcwinLineBytes::Utf8;
  }
  file.Close();
  // Decided only after the whole file is read, because the UTF-8 line may come last. A legacy line
  // followed by a UTF-8 one gives true, false; a file with legacy lines alone gives only false.
  for (const bool old : legacy) stray.push_back(old && anyUtf8);
  return true;
}

int WriteLines(const CStringArray& lines, const CString& path) {
  ZcwinTextFile file;
  if (!file.Open(path, L"wt,ccs=UNICODE")) return -1;
  bool written = true;
  // Write stands first in the condition, so later lines are still written after one has failed.
  for (const CString& line : lines) written = file.Write(line + L"\n") && written;
  written = file.Close() && written;
  return written ? 1 : -1;
}

bool IsTextLine(const CString& line) {
  for (const wchar_t ch : line.str()) {
    if ((ch < L' ' && ch != L'\t') || ch == 0x7F || ch == L'\uFFFD') return false;
  }
  return true;
}
