// ZcDbDxfThumbnail.cpp: BMP <-> the DIB that drawing files carry, and the THUMBNAILIMAGE section.
// Every size in the headers is checked against the bytes present before it is used.
#include "host/db/dxf/ZcDbDxfThumbnail.h"

#include "host/db/dxf/ZcDbDxfFile.h"
#include "host/db/dxf/ZcDbDxfFiler.h"
#include "host/db/dxf/ZcDbDxfTokenizer.h"
#include "host/db/dxf/ZcDbDxfWriter.h"

namespace {

constexpr std::size_t kFileHeader = 14;

std::uint32_t le32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
std::uint16_t le16(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}
void put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// Bytes between the start of the DIB and its pixels: the info header and the colour table.
bool dibPixelOffset(const std::vector<std::uint8_t>& dib, std::size_t& offset) {
  if (dib.size() < 12) return false;
  std::uint32_t headerSize = le32(dib, 0);
  if (headerSize < 12 || headerSize > dib.size()) return false;
  if (headerSize == 12) {  // the old core header: 3-byte palette entries
    std::uint16_t bits = le16(dib, 10);
    std::size_t colours = bits <= 8 ? (std::size_t{1} << bits) : 0;
    offset = 12 + 3 * colours;
    return offset <= dib.size();
  }
  if (headerSize < 40) return false;
  std::uint16_t bits = le16(dib, 14);
  std::uint32_t compression = le32(dib, 16);
  std::uint64_t used = le32(dib, 32);
  std::uint64_t colours = used ? used : (bits <= 8 ? (std::uint64_t{1} << bits) : 0);
  std::uint64_t masks =
      (headerSize == 40 && (compression == 3 || compression == 6)) ? (compression == 3 ? 12 : 16) : 0;
  std::uint64_t total = headerSize + masks + 4 * colours;
  if (total > dib.size()) return false;
  offset = static_cast<std::size_t>(total);
  return true;
}

}  // namespace

std::vector<std::uint8_t> zcdbDibFromBmp(const std::vector<std::uint8_t>& bmp) {
  if (bmp.size() <= kFileHeader || bmp[0] != 'B' || bmp[1] != 'M') return {};
  std::vector<std::uint8_t> dib(bmp.begin() + kFileHeader, bmp.end());
  std::size_t offset = 0;
  if (!dibPixelOffset(dib, offset)) return {};
  return dib;
}

std::vector<std::uint8_t> zcdbBmpFromDib(const std::vector<std::uint8_t>& dib) {
  std::size_t offset = 0;
  if (!dibPixelOffset(dib, offset)) return {};
  std::vector<std::uint8_t> bmp{'B', 'M'};
  bmp.reserve(kFileHeader + dib.size());
  put32(bmp, static_cast<std::uint32_t>(kFileHeader + dib.size()));
  put32(bmp, 0);  // two reserved words
  put32(bmp, static_cast<std::uint32_t>(kFileHeader + offset));
  bmp.insert(bmp.end(), dib.begin(), dib.end());
  return bmp;
}

bool zcdbIsValidDib(const std::vector<std::uint8_t>& dib) {
  std::size_t offset = 0;
  return dibPixelOffset(dib, offset);
}

void zcdbDxfWriteThumbnailSection(ZcDbDxfWriter& out, const std::vector<std::uint8_t>& dib) {
  if (!zcdbIsValidDib(dib)) return;
  out.writeUtf8(0, "SECTION");
  out.writeUtf8(2, "THUMBNAILIMAGE");
  out.writeInt(90, static_cast<std::int64_t>(dib.size()));
  out.writeBinary(310, dib.data(), dib.size());
  out.writeUtf8(0, "ENDSEC");
}

bool zcdbDxfReadThumbnailSection(ZcDbDxfTokenizer& in, std::vector<std::uint8_t>& result) {
  ZcDbDxfFiler filer(in);
  std::vector<std::uint8_t> dib;
  std::int64_t declared = -1;
  int countLine = 0;
  ZcDbDxfItem item;
  while (filer.next(item)) {
    if (item.code == 90) {
      declared = filer.asInt64(item);
      countLine = item.line;
    } else if (item.code == 310) {
      filer.appendBinary(item, dib);
    }
  }
  if (filer.status() != Zcad::eOk || in.failed()) return false;
  if (!in.next(item) || item.code != 0 || item.text != "ENDSEC") {
    in.fail(item.line ? item.line : in.line(), L"the thumbnail section does not end with ENDSEC");
    return false;
  }
  if (declared >= 0 && declared != static_cast<std::int64_t>(dib.size())) {
    in.fail(countLine, L"the thumbnail byte count " + std::to_wstring(declared) + L" does not match its " +
                           std::to_wstring(dib.size()) + L" bytes");
    return false;
  }
  // A picture that is not a bitmap is dropped: the drawing is still good without its preview.
  if (!zcdbIsValidDib(dib)) dib.clear();
  result = std::move(dib);
  return true;
}

namespace {

// Where the thumbnail section most likely starts: two lines (the group code 0 and "SECTION") before the last
// "THUMBNAILIMAGE" of the file. The section is the file's last, so only its tail is read from the disk.
size_t ThumbnailSectionGuess(std::string_view text) {
  const size_t name = text.rfind("THUMBNAILIMAGE");
  if (name == std::string_view::npos) return std::string_view::npos;
  size_t start = name;
  for (int lines = 0; lines < 4 && start > 0; ++lines) {  // the name's own line, "2", "SECTION", "0"
    start = text.rfind('\n', start - 1);
    if (start == std::string_view::npos) return 0;
  }
  return start + 1;
}

bool ReadThumbnailFrom(std::string_view text, std::vector<std::uint8_t>& bmp) {
  ZcDbDxfTokenizer in(text);
  ZcDbDxfItem item;
  bool sectionStart = false;
  while (in.next(item)) {
    if (sectionStart && item.code == 2 && item.text == "THUMBNAILIMAGE") {
      std::vector<std::uint8_t> dib;
      if (!zcdbDxfReadThumbnailSection(in, dib) || dib.empty()) return false;
      bmp = zcdbBmpFromDib(dib);
      return true;
    }
    sectionStart = item.code == 0 && item.text == "SECTION";
  }
  return false;
}

}  // namespace

bool zcdbDxfReadThumbnail(const std::wstring& path, std::vector<std::uint8_t>& bmp) {
  ZcDbDxfMappedFile file;
  std::wstring error;
  if (file.open(path, error) != Zcad::eOk) return false;
  const std::string_view text = file.text();
  const size_t guess = ThumbnailSectionGuess(text);
  if (guess == std::string_view::npos) return false;  // no thumbnail anywhere in the file
  // A guess that is no section start (the word in some text) falls back to reading from the top.
  return ReadThumbnailFrom(text.substr(guess), bmp) || (guess > 0 && ReadThumbnailFrom(text, bmp));
}
