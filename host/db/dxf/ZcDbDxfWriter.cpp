// ZcDbDxfWriter.cpp: the text form of DXF items.
// Codes are right-aligned in three columns as CAD programs write them; every line ends in LF.
#include "host/db/dxf/ZcDbDxfWriter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "host/db/dxf/ZcDbDxfText.h"

namespace {

// Bytes per 310 line: 127 bytes are 254 hexadecimal characters, the longest line readers take.
constexpr std::size_t kBinaryChunk = 127;

}  // namespace

// The returned view points into the caller's buffer and is good only as long as that is.
std::string_view zcdbDxfFormatDouble(double value, char (&buffer)[40]) {
  if (!std::isfinite(value)) value = 0.0;
  // Three characters are held back, which leaves room for the ".0" added below.
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer - 3, value);
  (void)ec;  // 37 characters hold any double's shortest form
  std::string_view text(buffer, end - buffer);
  // 5 comes out as "5" and becomes "5.0"; "0.5" and "1e+20" stay as they are.
  if (text.find_first_of(".e") == std::string_view::npos) {
    *end++ = '.';
    *end++ = '0';
  }
  return std::string_view(buffer, end - buffer);
}

void ZcDbDxfWriter::handOver() {
  // Without a sink the text stays in the buffer for text() or release().
  if (!sink_) return;
  if (streamOk_ && !out_.empty()) streamOk_ = sink_(out_);
  // Emptied even after the sink has refused, so a failed save does not pile up text in memory;
  // finish() reports the failure.
  out_.clear();
}

void ZcDbDxfWriter::writeCode(int code) {
  // Checked before a code is written, so a piece ends on a whole item and can exceed the limit by
  // the last one's length.
  if (sink_ && out_.size() >= kPiece) handOver();
  char digits[16];
  auto [end, ec] = std::to_chars(digits, digits + sizeof digits, code);
  (void)ec;
  std::size_t len = end - digits;
  // 0 becomes "  0", while 1071 is wider than the column and stays as it is.
  if (len < 3) out_.append(3 - len, ' ');
  out_.append(digits, len);
  out_.push_back('\n');
}

void ZcDbDxfWriter::writeInt(int code, std::int64_t value) {
  writeCode(code);
  // Room for any 64-bit value, which needs at most 20 characters with its sign.
  char digits[24];
  auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
  (void)ec;
  out_.append(digits, end - digits);
  out_.push_back('\n');
}

void ZcDbDxfWriter::writeDouble(int code, double value) {
  writeCode(code);
  char buffer[40];
  out_.append(zcdbDxfFormatDouble(value, buffer));
  out_.push_back('\n');
}

void ZcDbDxfWriter::writeUtf8(int code, std::string_view value) {
  writeCode(code);
  // Escaping keeps a line break inside the value from ending the line and shifting every later
  // code and value.
  zcdbDxfAppendEscaped(out_, value);
  out_.push_back('\n');
}

// Printable ASCII without a backslash needs neither encoding nor escaping and is copied straight
// to the buffer. Other text goes through writeUtf8(), which writes the code itself, so no code may
// be written before that choice.
void ZcDbDxfWriter::writeWide(int code, std::wstring_view value) {
  bool plain = true;
  for (wchar_t c : value) {
    if (c < 0x20 || c >= 0x80 || c == L'\\') {
      plain = false;
      break;
    }
  }
  if (!plain) {
    writeUtf8(code, zcdbDxfEncodeUtf8(value));
    return;
  }
  writeCode(code);
  for (wchar_t c : value) out_.push_back(static_cast<char>(c));
  out_.push_back('\n');
}

void ZcDbDxfWriter::writeHandle(int code, std::uint64_t handle) {
  writeCode(code);
  char digits[20];
  auto [end, ec] = std::to_chars(digits, digits + sizeof digits, handle, 16);
  (void)ec;
  // to_chars gives lowercase digits, so 255 arrives as "ff" and leaves as "FF".
  for (char* p = digits; p != end; ++p)
    if (*p >= 'a' && *p <= 'f') *p = static_cast<char>(*p - 'a' + 'A');
  out_.append(digits, end - digits);
  out_.push_back('\n');
}

// Splits the data over as many items of the same code as it takes: 300 bytes give lines of 127,
// 127 and 46 bytes.
void ZcDbDxfWriter::writeBinary(int code, const void* data, std::size_t size) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  const auto* bytes = static_cast<const unsigned char*>(data);
  // The loop below would write nothing for no bytes; the data pointer is not read in this case.
  if (size == 0) {  // an empty chunk is still an item
    writeCode(code);
    out_.push_back('\n');
  }
  for (std::size_t at = 0; at < size; at += kBinaryChunk) {
    writeCode(code);
    std::size_t n = std::min(kBinaryChunk, size - at);
    for (std::size_t i = 0; i < n; ++i) {
      // High half first, so the byte 0xA5 is written as "A5".
      out_.push_back(kHex[bytes[at + i] >> 4]);
      out_.push_back(kHex[bytes[at + i] & 15]);
    }
    out_.push_back('\n');
  }
}
