// TextLines.h: whole text files as lines — read in the Unicode text mode that honours a UTF-8 or UTF-16
// byte-order mark, written as UTF-16 with a mark and CR LF line ends.
#pragma once

#include "host/win/CStringArray.h"

// Appends every line of the file without its line end; false when the file cannot be opened.
bool ReadLines(const CString& path, CStringArray& lines);
// Creates or truncates the file and writes every element followed by a line end: 1, or -1 when the
// file cannot be opened or written.
int WriteLines(const CStringArray& lines, const CString& path);
// False for a line no editor writes: control characters other than tab, or bytes the reader could not
// decode (a damaged or binary file).
bool IsTextLine(const CString& line);
