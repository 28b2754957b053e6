// WinText.cpp: the shell's natural order of names, and wide text files with byte-order marks in the
// encodings the C run time's ccs= modes use.
#include "host/win/WinText.h"

#include <algorithm>
#include <cwctype>
#include <fstream>
#include <sstream>

#include "host/win/WinFiles.h"

namespace {

// Windows-1250 (Central European) for bytes 0x80-0xFF, for old files written without a mark.
constexpr char16_t kCp1250[128] = {
0x20AC, 0xFFFD, 0x201A, 0xFFFD, 0x201E, 0x2026, 0x2020, 0x2021,
0xFFFD, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,
0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
0xFFFD, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,
0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,
0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,
0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,
0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,
0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,
0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,
0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,
0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,
0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,
0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9
};

// Only ASCII digits count. The terminator is not a digit, so the scans in compareNumbers stop at
// the end of the string.
bool isDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// Compares two digit runs by value; advances both pointers past them.
int compareNumbers(const wchar_t*& a, const wchar_t*& b) {
  while (*a == L'0' && isDigit(a[1])) ++a;
  while (*b == L'0' && isDigit(b[1])) ++b;
  const wchar_t* aEnd = a;
  const wchar_t* bEnd = b;
  while (isDigit(*aEnd)) ++aEnd;
  while (isDigit(*bEnd)) ++bEnd;
  int result = 0;
  // With leading zeros gone, the longer run is the larger number: 10 beats 9 by two digits to one.
  // Runs of equal length are decided by their first differing digit. Nothing is converted to an
  // integer, so a run of any length compares without overflow.
  if (aEnd - a != bEnd - b) {
    result = aEnd - a < bEnd - b ? -1 : 1;
  } else {
    for (const wchar_t *p = a, *q = b; p < aEnd; ++p, ++q) {
      if (*p != *q) {
        result = *p < *q ? -1 : 1;
        break;
      }
    }
  }
  a = aEnd;
  b = bEnd;
  return result;
}

// Checks the shape of the sequences: each lead byte must be followed by as many continuation bytes
// (10xxxxxx) as it announces. Empty input passes.
bool validUtf8(const std::string& bytes) {
  for (size_t i = 0; i < bytes.size();) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    const int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
    // For a multi-byte sequence the last byte must lie inside the string, so a character cut off
    // at the end fails here, before the loop below indexes it. The added 1 lets a single byte in
    // the last position through.
    if (extra < 0 || i + static_cast<size_t>(extra) >= bytes.size() + (extra == 0 ? 1 : 0)) return false;
    for (int k = 1; k <= extra; ++k) {
      if ((static_cast<unsigned char>(bytes[i + static_cast<size_t>(k)]) & 0xC0) != 0x80) return false;
    }
    i += static_cast<size_t>(extra) + 1;
  }
  return true;
}

// One line of a file without a mark is UTF-8 when it is valid UTF-8, else Windows-1250 (an old file, or
// one old line in a file otherwise UTF-8: the other lines keep their reading). In a file marked UTF-8,
// bytes that are no UTF-8 read as U+FFFD.
std::wstring decodeBytes(std::string_view bytes, bool markedUtf8) {
  if (validUtf8(std::string(bytes))) return zcwinFromUtf8(bytes);
  std::wstring out;
  for (size_t pos = 0; pos < bytes.size();) {
    const auto b = static_cast<unsigned char>(bytes[pos]);
    // Without a mark, every high byte of the line goes through the table: 41 B3 42 reads as "A",
    // U+0142, "B", since B3 - 80 is index 51. With a mark, only ASCII is taken directly.
    if (!markedUtf8 || b < 0x80) {
      out += b < 0x80 ? static_cast<wchar_t>(b) : static_cast<wchar_t>(kCp1250[b - 0x80]);
      ++pos;
      continue;
    }
    const size_t extra = (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : 3;
    const std::wstring decoded = zcwinFromUtf8(bytes.substr(pos, extra + 1));
    // A sequence counts only if it decodes to exactly one real character. Otherwise one U+FFFD
    // stands for one byte and decoding resumes at the next, so good characters after a bad byte
    // are still found.
    const bool whole = decoded.size() == 1 && decoded[0] != L'\uFFFD';
    out += whole ? decoded[0] : L'\uFFFD';
    pos += whole ? extra + 1 : 1;
  }
  return out;
}

// Low byte first, matching the FF FE mark that Open writes. Characters from 0x10000 up become a
// surrogate pair: 0x1F600 leaves 0xF600 after the subtraction, giving D83D and DE00, stored as 3D
// D8 00 DE.
void appendUtf16(std::string& out, wchar_t wc) {
  auto unit = [&](unsigned u) {
    out += static_cast<char>(u & 0xFF);
    out += static_cast<char>((u >> 8) & 0xFF);
  };
  const auto c = static_cast<unsigned>(wc);
  if (c >= 0x10000) {
    unit(0xD800 + ((c - 0x10000) >> 10));
    unit(0xDC00 + ((c - 0x10000) & 0x3FF));
  } else {
    unit(c);
  }
}

}  // namespace

// Null compares as an empty string. "file10" sorts after "file9", and "file007" equals "file7", so
// a result of 0 doesn't mean identical names.
int StrCmpLogicalW(LPCWSTR a, LPCWSTR b) {
  if (!a) a = L"";
  if (!b) b = L"";
  while (*a && *b) {
    if (isDigit(*a) && isDigit(*b)) {
      if (const int r = compareNumbers(a, b)) return r;
      // compareNumbers has already moved both pointers past their digits, so the increment at the
      // bottom must be skipped.
      continue;
    }
    // One character at a time is lowered and compared by code value, not by the collation rules of
    // a language.
    const std::wstring ca = zcwinToLower(std::wstring_view(a, 1)), cb = zcwinToLower(std::wstring_view(b, 1));
    if (ca != cb) return ca < cb ? -1 : 1;
    ++a, ++b;
  }
  // One name has run out, so the one with characters left sorts later.
  return *a ? 1 : *b ? -1 : 0;
}

// Any file already open is closed first. For reading, the whole content is loaded here and
// ReadLine works from memory; for writing, the mark goes out before any text.
bool ZcwinTextFile::Open(const wchar_t* path, const wchar_t* mode) {
  Close();
  if (!path || !mode || !*mode) return false;
  const std::wstring m = zcwinToUpper(mode);
  const wchar_t kind = m[0];
  if (kind != L'R' && kind != L'W' && kind != L'A') return false;
  m_writing = kind != L'R';
  const size_t ccs = m.find(L"CCS=");
  // Only the part before ccs= is searched for the binary flag, so letters of the encoding name
  // can't switch text mode off.
  const std::wstring flags = m.substr(0, ccs);
  m_textMode = flags.find(L'B') == std::wstring::npos;
  m_encoding = ZcwinEncoding::Utf8;
  if (ccs != std::wstring::npos) {
    const std::wstring name = m.substr(ccs + 4);
    // Names other than UTF-8 select UTF-16 little-endian. When reading, this choice is
    // provisional, because fill replaces it with what the file itself shows.
    m_encoding = name.starts_with(L"UTF-8") ? ZcwinEncoding::Utf8Bom : ZcwinEncoding::Utf16Le;
  }
  m_failed = false;
  m_pos = 0;
  m_bytes.clear();
  if (!m_writing) {
    m_file = zcwinOpenFile(path, L"rb");
    return m_file && fill();
  }
  // Existence has to be tested before opening, since "ab" creates a missing file.
  const bool appendToExisting = kind == L'A' && zcwinFileExists(path);
  m_file = zcwinOpenFile(path, kind == L'A' ? L"ab" : L"wb");
  if (!m_file) return false;
  if (appendToExisting) {
    // The position of a fresh append stream isn't reliably the end, so it is moved there before
    // being used as the size. An existing but empty file falls through and gets its mark.
    std::fseek(m_file, 0, SEEK_END);
    if (std::ftell(m_file) > 0) return true;  // the mark is already there
  }
  if (m_encoding == ZcwinEncoding::Utf16Le) m_failed |= std::fwrite("\xFF\xFE", 1, 2, m_file) != 2;
  if (m_encoding == ZcwinEncoding::Utf8Bom) m_failed |= std::fwrite("\xEF\xBB\xBF", 1, 3, m_file) != 3;
  return true;
}

// Reads the whole file and decides its encoding from the mark (or its bytes).
bool ZcwinTextFile::fill() {
  char chunk[65536];
  for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, m_file)) > 0;) m_bytes.append(chunk, n);
  if (std::ferror(m_file)) return false;
  m_bigEndian = false;
  if (m_bytes.starts_with("\xEF\xBB\xBF")) {
    m_encoding = ZcwinEncoding::Utf8Bom;
    m_pos = 3;
  } else if (m_bytes.starts_with("\xFF\xFE")) {
    m_encoding = ZcwinEncoding::Utf16Le;
    m_pos = 2;
  } else if (m_bytes.starts_with("\xFE\xFF")) {
    // Big-endian files are reported as Utf16Le as well; m_bigEndian alone makes decodeNext swap
    // the bytes.
    m_encoding = ZcwinEncoding::Utf16Le;
    m_bigEndian = true;
    m_pos = 2;
  } else {
    m_encoding = ZcwinEncoding::Utf8;
  }
  return true;
}

bool ZcwinTextFile::decodeNext(wchar_t& ch) {
  // Fewer than two bytes left means the end, so a lone last byte is dropped.
  if (m_pos + 1 >= m_bytes.size()) return m_pos = m_bytes.size(), false;
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(m_bytes[i]); };
  auto unit = [&]() {
    const unsigned u = m_bigEndian ? (byte(m_pos) << 8) | byte(m_pos + 1) : byte(m_pos) | (byte(m_pos + 1) << 8);
    m_pos += 2;
    return u;
  };
  unsigned u = unit();
  // A high surrogate joins the low one after it: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
  // 0x1F600. If the next unit is no low surrogate, the position is put back so that unit is read
  // as a character of its own.
  if (u >= 0xD800 && u < 0xDC00 && m_pos + 1 < m_bytes.size()) {
    const size_t save = m_pos;
    const unsigned low = unit();
    if (low >= 0xDC00 && low < 0xE000) u = 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00);
    else m_pos = save;
  }
  ch = static_cast<wchar_t>(u);
  return true;
}

bool ZcwinTextFile::ReadLine(std::wstring& line) {
  line.clear();
  // This value stands for UTF-16 lines; the byte path below replaces it for each line it reads.
  m_lineBytes = ZcwinLineBytes::Utf8;
  if (!m_file || m_writing) return false;
  if (m_encoding == ZcwinEncoding::Utf16Le) {
    wchar_t ch = 0;
    // Tells an empty line from the end of the file, as both leave line empty.
    bool any = false;
    while (decodeNext(ch)) {
      any = true;
      if (ch == L'\n') break;
      line += ch;
    }
    if (!any) return false;
  } else {
    if (m_pos >= m_bytes.size()) return false;
    // find gives npos, the largest size_t, when no line feed is left, so min turns that into the
    // end of the data.
    const size_t end = std::min(m_bytes.find('\n', m_pos), m_bytes.size());
    const std::string_view bytes = std::string_view(m_bytes).substr(m_pos, end - m_pos);
    const bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) == 0; });
    m_lineBytes = ascii ? ZcwinLineBytes::Ascii
                  : validUtf8(std::string(bytes)) ? ZcwinLineBytes::Utf8
                                                  : ZcwinLineBytes::Legacy;
    line = decodeBytes(bytes, m_encoding == ZcwinEncoding::Utf8Bom);
    // Steps over the line feed. After a last line without one, this is one past the size, which
    // the >= test above treats as the end. A file ending in a line feed gives no extra empty line.
    m_pos = end + 1;
  }
  // In binary mode the "\r" stays part of the line.
  if (m_textMode && !line.empty() && line.back() == L'\r') line.pop_back();
  return true;
}

bool ZcwinTextFile::ReadString(CString& line) {
  std::wstring text;
  const bool ok = ReadLine(text);
  line = CString(std::move(text));
  return ok;
}

// The text is encoded in memory and handed over in one fwrite. In text mode with UTF-16, "a\n"
// becomes 61 00 0D 00 0A 00.
bool ZcwinTextFile::Write(const wchar_t* text) {
  if (!m_file || !m_writing || !text) return false;
  std::string out;
  for (const wchar_t* p = text; *p; ++p) {
    if (*p == L'\n' && m_textMode) {
      if (m_encoding == ZcwinEncoding::Utf16Le) appendUtf16(out, L'\r');
      else out += '\r';
    }
    if (m_encoding == ZcwinEncoding::Utf16Le) appendUtf16(out, *p);
    else out += zcwinToUtf8(std::wstring_view(p, 1));
  }
  const bool ok = std::fwrite(out.data(), 1, out.size(), m_file) == out.size();
  // A failure is remembered, so Close reports it even if later writes succeed.
  m_failed |= !ok;
  return ok;
}

bool ZcwinTextFile::Close() {
  if (!m_file) return true;
  // fclose flushes buffered data, so a write error may first show here. With no file open Close
  // returns true, which lets the destructor follow an explicit call.
  const bool ok = std::fclose(m_file) == 0 && !m_failed;
  m_file = nullptr;
  m_bytes.clear();
  m_pos = 0;
  return ok;
}

// Lines are appended, so what the vector already holds is kept.
bool zcwinReadLines(const wchar_t* path, std::vector<std::wstring>& lines) {
  ZcwinTextFile file;
  if (!file.Open(path, L"r, ccs=UNICODE")) return false;
  for (std::wstring line; file.ReadLine(line);) lines.push_back(line);
  return true;
}

bool zcwinWriteText(const wchar_t* path, const std::wstring& text, ZcwinEncoding encoding, bool crlf) {
  const wchar_t* mode = encoding == ZcwinEncoding::Utf16Le ? (crlf ? L"wt, ccs=UNICODE" : L"wb, ccs=UNICODE")
                        : encoding == ZcwinEncoding::Utf8Bom ? (crlf ? L"wt, ccs=UTF-8" : L"wb, ccs=UTF-8")
                                                              : (crlf ? L"wt" : L"wb");
  ZcwinTextFile file;
  if (!file.Open(path, mode)) return false;
  const bool wrote = file.Write(text.c_str());
  // Close comes first so that it runs even after a failed write, and it also reports a mark that
  // could not be written.
  return file.Close() && wrote;
}
