// TextLines.h: whole text files as lines — read in the Unicode text mode that honours a UTF-8 or UTF-16
// byte-order mark, written as UTF-16 with a mark and CR LF line ends.
#pragma once

#include <vector>

#include "host/win/CStringArray.h"

// Appends every line of the file without its line end; false when the file cannot be opened.
bool ReadLines(const CString& path, CStringArray& lines);
// The same, with `stray` true for each line appended that is in an old 8-bit code page while other lines
// of the file are UTF-8: a line that lost its bytes or came from elsewhere, which no reading makes right.
bool ReadLines(const CString& path, CStringArray& lines, std::vector<bool>& stray);
// Creates or truncates the file and writes every element followed by a line end: 1, or -1 when the
// file cannot be opened or written.
int WriteLines(const CStringArray& lines, const CString& path);
// False for a line no editor writes: control characters other than tab, or bytes the reader could not
// decode (a damaged or binary file).
bool IsTextLine(const CString& line);
