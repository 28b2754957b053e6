// ZcDbDxfText.h: text conversions of DXF values: wide text <-> UTF-8, and the caret notation that keeps
// control characters (line breaks inside a value) from splitting a DXF line.
#pragma once

#include <string>
#include <string_view>

// UTF-8 to wide text. Bytes that are not valid UTF-8 (older files in a code page) are taken as Latin-1.
std::wstring zcdbDxfDecodeUtf8(std::string_view utf8);
// Wide text to UTF-8; unpaired surrogates and out-of-range values become U+FFFD.
void zcdbDxfAppendUtf8(std::string& out, std::wstring_view text);
std::string zcdbDxfEncodeUtf8(std::wstring_view text);

// Control characters as ^@..^_ ("^J" for a line feed), so every value stays on one line. A caret itself is
// written as it is: readers take names like "^M" literally.
void zcdbDxfAppendCaretEncoded(std::string& out, std::string_view utf8);
