// ZcDbDxfText.h: text conversions of DXF values: wide text <-> UTF-8, and the escapes that keep control
// characters (line breaks inside a value) from splitting a DXF line.
#pragma once

#include <string>
#include <string_view>

// UTF-8 to wide text. Bytes that are not valid UTF-8 (older files in a code page) are taken as Latin-1.
std::wstring zcdbDxfDecodeUtf8(std::string_view utf8);
// Wide text to UTF-8; unpaired surrogates and out-of-range values become U+FFFD.
void zcdbDxfAppendUtf8(std::string& out, std::wstring_view text);
std::string zcdbDxfEncodeUtf8(std::wstring_view text);

// Control characters as "\U+00XX", the file format's escape of a character by its code, so every value stays
// on its line and reads back as it was; a backslash that would begin such an escape is itself written as
// "\U+005C". Carets stay as they are: caret pairs are not escapes here, since names such as "^M" (the base size
// M) are common and other programs write them literally.
void zcdbDxfAppendEscaped(std::string& out, std::string_view utf8);
// The reverse, on a value read: each "\U+XXXX" (four hexadecimal digits) is that character.
std::wstring zcdbDxfDecodeEscapes(std::wstring_view text);
