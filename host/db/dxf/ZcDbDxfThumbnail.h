// ZcDbDxfThumbnail.h: the preview picture of a drawing file: a device-independent bitmap (a BMP without its
// 14-byte file header, as the database keeps it and CAD programs store it) in the THUMBNAILIMAGE section.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class ZcDbDxfWriter;
class ZcDbDxfTokenizer;

// The device-independent bitmap of a whole BMP file (the file header dropped); empty when `bmp` is not a
// BMP whose sizes agree with its length.
std::vector<std::uint8_t> zcdbDibFromBmp(const std::vector<std::uint8_t>& bmp);
// A whole BMP file around a device-independent bitmap (the pixel offset computed from its header and
// palette); empty when the header does not fit the bytes.
std::vector<std::uint8_t> zcdbBmpFromDib(const std::vector<std::uint8_t>& dib);

// Whether the header sizes of a device-independent bitmap fit its bytes.
bool zcdbIsValidDib(const std::vector<std::uint8_t>& dib);

// Writes SECTION THUMBNAILIMAGE for `dib` (nothing when it is empty or not a bitmap).
void zcdbDxfWriteThumbnailSection(ZcDbDxfWriter& out, const std::vector<std::uint8_t>& dib);
// Reads the section's items after "2 THUMBNAILIMAGE" up to and with ENDSEC into `dib`; a picture that is not
// a bitmap gives an empty one. The byte count (90) is checked against the data, never used to size anything.
// False on a malformed section, with the error in the tokenizer.
bool zcdbDxfReadThumbnailSection(ZcDbDxfTokenizer& in, std::vector<std::uint8_t>& dib);

// The preview of a DXF file as a whole BMP file, without reading the drawing; false when the file has none or
// cannot be read.
bool zcdbDxfReadThumbnail(const std::wstring& path, std::vector<std::uint8_t>& bmp);
