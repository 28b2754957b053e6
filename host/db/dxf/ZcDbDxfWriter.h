// ZcDbDxfWriter.h: formats (code, value) items as ASCII DXF text into a memory buffer, or through it to a file.
// Numbers in the "C" locale at round-trip precision, text as UTF-8, LF line ends, no trailing blanks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

class ZcDbDxfWriter {
 public:
  void reserve(std::size_t bytes) { out_.reserve(bytes); }

  void writeInt(int code, std::int64_t value);
  void writeDouble(int code, double value);
  // `value` is UTF-8 already; control characters are escaped (zcdbDxfAppendEscaped).
  void writeUtf8(int code, std::string_view value);
  void writeWide(int code, std::wstring_view value);
  void writeHandle(int code, std::uint64_t handle);  // uppercase hexadecimal
  void writeBinary(int code, const void* data, std::size_t size);

  const std::string& text() const { return out_; }
  std::string release() { return std::move(out_); }

  // Hands the text to `sink` in pieces of about a megabyte as it is written (a file being saved) instead of
  // keeping all of it; once the sink answers false nothing more is handed over.
  void streamTo(std::function<bool(std::string_view)> sink) { sink_ = std::move(sink); }
  // Hands over the rest; false when the sink refused any piece.
  bool finish() {
    handOver();
    return streamOk_;
  }

 private:
  static constexpr std::size_t kPiece = std::size_t(1) << 20;
  void writeCode(int code);
  void handOver();

  std::string out_;
  std::function<bool(std::string_view)> sink_;
  bool streamOk_ = true;
};

// A double as the shortest text that reads back to the same value, always with a decimal point or an
// exponent; not-a-number and infinities, which no DXF reader takes, are written as 0.0.
std::string_view zcdbDxfFormatDouble(double value, char (&buffer)[40]);
