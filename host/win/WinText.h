// WinText.h: text services — the shell's natural order of names, and wide text files with byte-order
// marks read and written as the C run time's ccs= modes do.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "host/win/CString.h"
#include "host/win/WinTypes.h"

// Compares names as the shell's logical order: runs of digits by value, everything else ignoring case.
int StrCmpLogicalW(LPCWSTR a, LPCWSTR b);

enum class ZcwinEncoding {
  Utf8,       // no byte-order mark
  Utf8Bom,    // with mark (ccs=UTF-8 on writing)
  Utf16Le,    // with mark (ccs=UNICODE / ccs=UTF-16LE on writing)
};

// How the last line read was stored: ASCII, UTF-8 (also UTF-16 files), or bytes that are no UTF-8 and
// were read as Windows-1250 (only in files without a mark, or marked UTF-8 and then read as U+FFFD).
enum class ZcwinLineBytes { Ascii, Utf8, Legacy };

// A text file opened like _wfopen with a mode such as L"r, ccs=UNICODE", L"wt,ccs=UNICODE", L"w" or L"a".
// Reading detects a UTF-8 or UTF-16 (LE or BE) mark; without one each line is UTF-8, or Windows-1250
// when that line is not valid UTF-8. Writing in text mode turns "\n" into "\r\n"; reading drops "\r" before
// "\n". The encoding for writing is that of ccs= (UTF-8 without mark when absent).
class ZcwinTextFile {
 public:
  ZcwinTextFile() = default;
  ZcwinTextFile(const ZcwinTextFile&) = delete;
  ZcwinTextFile& operator=(const ZcwinTextFile&) = delete;
  ~ZcwinTextFile() { Close(); }

  bool Open(const wchar_t* path, const wchar_t* mode);
  bool IsOpen() const { return m_file != nullptr; }
  // The next line without its end; false at the end of the file.
  bool ReadLine(std::wstring& line);
  bool ReadString(CString& line);
  bool Write(const wchar_t* text);
  bool Close();  // false when data could not be written
  ZcwinEncoding encoding() const { return m_encoding; }
  ZcwinLineBytes lastLineBytes() const { return m_lineBytes; }

 private:
  bool fill();
  bool decodeNext(wchar_t& ch);  // one UTF-16 character
  std::FILE* m_file = nullptr;
  bool m_writing = false;
  bool m_textMode = true;
  bool m_bigEndian = false;
  bool m_failed = false;
  ZcwinEncoding m_encoding = ZcwinEncoding::Utf8;
  ZcwinLineBytes m_lineBytes = ZcwinLineBytes::Ascii;
  std::string m_bytes;    // whole file when reading
  size_t m_pos = 0;
};

// Whole-file helpers: every line without its end; false when the file cannot be opened.
bool zcwinReadLines(const wchar_t* path, std::vector<std::wstring>& lines);
bool zcwinWriteText(const wchar_t* path, const std::wstring& text, ZcwinEncoding encoding, bool crlf);
