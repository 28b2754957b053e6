// ZcDbDxfFiler.cpp: typed writing and reading of DXF items for the objects' own data.
// Reading converts lazily from the item text; a bad value is an error that names its line.
#include "host/db/dxf/ZcDbDxfFiler.h"

#include <cmath>

#include <charconv>

#include "host/db/dxf/ZcDbDxfText.h"
#include "host/db/dxf/ZcDbDxfTokenizer.h"
#include "host/db/dxf/ZcDbDxfWriter.h"

namespace {

// Narrows the view over the same buffer, so nothing is copied. Text made only of blanks comes back
// empty, which the callers test for.
std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// Succeeds only when the trimmed text is one whole number: "12" passes, while "12abc" fails
// because parsing stops before the end. The base applies to integers only.
template <class T>
bool parseNumber(std::string_view text, T& value, int base = 10) {
  text = trimmed(text);
  // std::from_chars does not accept a leading plus sign.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  const char* end = text.data() + text.size();
  std::from_chars_result r;
  if constexpr (std::is_floating_point_v<T>) {
    r = std::from_chars(text.data(), end, value);
  } else {
    r = std::from_chars(text.data(), end, value, base);
  }
  return !text.empty() && r.ec == std::errc() && r.ptr == end;
}

// Answers -1 for a character that is not a hexadecimal digit, which appendBinary turns into an
// error.
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

// The constructor used fixes the direction: one of out_ and in_ is set and the other stays null,
// which is what isWriting() tests. Neither object is owned, so both it and the database must
// outlive the filer.
ZcDbDxfFiler::ZcDbDxfFiler(ZcDbDxfWriter& out, ZcDbDatabase* db) : out_(&out), db_(db) {}
ZcDbDxfFiler::ZcDbDxfFiler(ZcDbDxfTokenizer& in, ZcDbDatabase* db) : in_(&in), db_(db) {}

// ---- Writing

void ZcDbDxfFiler::writeInt16(int code, int value) { out_->writeInt(code, static_cast<std::int16_t>(value)); }
void ZcDbDxfFiler::writeInt32(int code, std::int32_t value) { out_->writeInt(code, value); }
void ZcDbDxfFiler::writeInt64(int code, std::int64_t value) { out_->writeInt(code, value); }
void ZcDbDxfFiler::writeBool(int code, bool value) { out_->writeInt(code, value ? 1 : 0); }
void ZcDbDxfFiler::writeDouble(int code, double value) { out_->writeDouble(code, value); }
void ZcDbDxfFiler::writeString(int code, std::wstring_view value) { out_->writeWide(code, value); }
void ZcDbDxfFiler::writeUtf8(int code, std::string_view value) { out_->writeUtf8(code, value); }
void ZcDbDxfFiler::writeHandle(int code, std::uint64_t handle) { out_->writeHandle(code, handle); }
void ZcDbDxfFiler::writeBinary(int code, const void* data, std::size_t size) {
  out_->writeBinary(code, data, size);
}

// With code 10 the coordinates go out as groups 10, 20 and 30, the order readPoint expects.
void ZcDbDxfFiler::writePoint(int code, double x, double y, double z) {
  out_->writeDouble(code, x);
  out_->writeDouble(code + 10, y);
  out_->writeDouble(code + 20, z);
}

void ZcDbDxfFiler::writePoint2d(int code, double x, double y) {
  out_->writeDouble(code, x);
  out_->writeDouble(code + 10, y);
}

// ---- Reading

bool ZcDbDxfFiler::nextUntil(ZcDbDxfItem& item, bool stopAtSubclass) {
  // An error ends the record for every reading loop, so callers may loop on next() and check
  // status() once afterwards.
  if (status_ != Zcad::eOk) return false;
  // Looks before taking, so that the item that ends the data stays in the tokenizer for whoever
  // reads on from there.
  const ZcDbDxfItem* ahead = in_->peek();
  if (!ahead || ahead->code == 0 || ahead->code == 1001 || (stopAtSubclass && ahead->code == 100))
    return false;
  in_->next(item);
  lastLine_ = item.line;
  return true;
}

bool ZcDbDxfFiler::next(ZcDbDxfItem& item) { return nextUntil(item, /*stopAtSubclass=*/false); }
bool ZcDbDxfFiler::nextInSubclass(ZcDbDxfItem& item) { return nextUntil(item, /*stopAtSubclass=*/true); }

// Unlike nextInSubclass(), this does not hide a subclass marker; atSubclassData() depends on
// seeing code 100 here.
const ZcDbDxfItem* ZcDbDxfFiler::peek() {
  if (status_ != Zcad::eOk) return nullptr;
  const ZcDbDxfItem* ahead = in_->peek();
  if (!ahead || ahead->code == 0 || ahead->code == 1001) return nullptr;
  return ahead;
}

bool ZcDbDxfFiler::atSubclassData(std::string_view name) {
  const ZcDbDxfItem* ahead = peek();
  // On a mismatch nothing is taken, so the caller can test for another name or read on.
  if (!ahead || ahead->code != 100 || trimmed(ahead->text) != name) return false;
  ZcDbDxfItem item;
  in_->next(item);
  lastLine_ = item.line;
  return true;
}

double ZcDbDxfFiler::asDouble(const ZcDbDxfItem& item) {
  double value = 0;
  if (!parseNumber(item.text, value)) {
    setError(item, L"group " + std::to_wstring(item.code) + L" needs a number, found \"" +
                       zcdbDxfDecodeUtf8(item.text.substr(0, 40)) + L"\"");
    return 0;
  }
  return value;
}

std::int64_t ZcDbDxfFiler::asInt64(const ZcDbDxfItem& item) {
  std::int64_t value = 0;
  // "1.0" fails here because the integer parse stops at the dot, and then passes as a whole real
  // below; "1.5" fails both and is an error.
  if (parseNumber(item.text, value)) return value;
  // Some writers put "1.0" where an integer belongs; take it when it is whole.
  double real = 0;
  // The range is checked before the conversion: a real beyond it does not convert.
  if (parseNumber(item.text, real) && real > -9.2e18 && real < 9.2e18 && real == std::trunc(real))
    return static_cast<std::int64_t>(real);
  setError(item, L"group " + std::to_wstring(item.code) + L" needs an integer, found \"" +
                     zcdbDxfDecodeUtf8(item.text.substr(0, 40)) + L"\"");
  return 0;
}

std::int32_t ZcDbDxfFiler::asInt32(const ZcDbDxfItem& item) {
  std::int64_t v = asInt64(item);
  // Unsigned 32-bit values (colours, flags) wrap as the writer of the file meant them.
  if (v < INT32_MIN || v > static_cast<std::int64_t>(UINT32_MAX)) {
    setError(item, L"group " + std::to_wstring(item.code) + L" value is out of range");
    return 0;
  }
  // 4294967295 becomes -1, the same 32 bits read as signed.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
}

// Accepts signed and unsigned spellings alike: 65535 and -1 both give -1, while 70000 is an error.
int ZcDbDxfFiler::asInt16(const ZcDbDxfItem& item) {
  std::int64_t v = asInt64(item);
  if (v < INT16_MIN || v > UINT16_MAX) {
    setError(item, L"group " + std::to_wstring(item.code) + L" value is out of range");
    return 0;
  }
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(v));
}

bool ZcDbDxfFiler::asBool(const ZcDbDxfItem& item) { return asInt64(item) != 0; }

// Falling back records no error. Text that is not a number, or is beyond 16 bits, still does, and
// its 0 then goes through the same range test.
int ZcDbDxfFiler::asInt16In(const ZcDbDxfItem& item, int low, int high, int fallback) {
  int v = asInt16(item);
  return v >= low && v <= high ? v : fallback;
}

ZcDb::LineWeight ZcDbDxfFiler::asLineWeight(const ZcDbDxfItem& item, ZcDb::LineWeight fallback) {
  static constexpr int kWeights[] = {-3, -2, -1, 0, 5, 9, 13, 15, 18, 20, 25, 30, 35, 40, 50, 53, 60, 70, 80, 90,
                                     100, 106, 120, 140, 158, 200, 211};
  // Compared after the 16-bit wrap, so a weight written as 65535 matches -1.
  int v = asInt16(item);
  for (int w : kWeights)
    if (v == w) return static_cast<ZcDb::LineWeight>(v);
  return fallback;
}

// The text is not trimmed, since blanks may belong to the value. The escape pass runs only when
// the raw text contains "\U+".
std::wstring ZcDbDxfFiler::asString(const ZcDbDxfItem& item) {
  std::wstring text = zcdbDxfDecodeUtf8(item.text);
  return item.text.find("\\U+") == std::string_view::npos ? text : zcdbDxfDecodeEscapes(text);
}

std::uint64_t ZcDbDxfFiler::asHandle(const ZcDbDxfItem& item) {
  std::uint64_t value = 0;
  std::string_view text = trimmed(item.text);
  // An empty value counts as the null handle, not as an error.
  if (text.empty()) return 0;
  if (!parseNumber(text, value, 16)) {
    setError(item, L"group " + std::to_wstring(item.code) + L" needs a hexadecimal handle, found \"" +
                       zcdbDxfDecodeUtf8(text.substr(0, 40)) + L"\"");
    return 0;
  }
  return value;
}

// Adds to what is already in `bytes`, so data split over several items builds up in order; "0AFF"
// adds 10 and 255. An odd length is refused before anything is added, but a bad digit leaves the
// bytes before it in place.
void ZcDbDxfFiler::appendBinary(const ZcDbDxfItem& item, std::vector<std::uint8_t>& bytes) {
  std::string_view text = trimmed(item.text);
  if (text.size() % 2 != 0) {
    setError(item, L"group " + std::to_wstring(item.code) + L" has an odd number of hexadecimal digits");
    return;
  }
  for (std::size_t i = 0; i < text.size(); i += 2) {
    int hi = hexDigit(text[i]), lo = hexDigit(text[i + 1]);
    if (hi < 0 || lo < 0) {
      setError(item, L"group " + std::to_wstring(item.code) + L" holds a character that is not hexadecimal");
      return;
    }
    bytes.push_back(static_cast<std::uint8_t>(hi * 16 + lo));
  }
}

// Each further coordinate is peeked at first, so a missing one does not swallow the next item. For
// a first code of 10, y must be 20 and z 30; a 2D point keeps z at 0. If x does not convert,
// peek() answers null and y and z stay 0.
void ZcDbDxfFiler::readPoint(const ZcDbDxfItem& first, double& x, double& y, double& z) {
  x = asDouble(first);
  y = z = 0;
  ZcDbDxfItem item;
  const ZcDbDxfItem* ahead = peek();
  if (ahead && ahead->code == first.code + 10 && next(item)) y = asDouble(item);
  ahead = peek();
  if (ahead && ahead->code == first.code + 20 && next(item)) z = asDouble(item);
}

// ---- Errors

void ZcDbDxfFiler::setError(const ZcDbDxfItem& at, std::wstring_view message) {
  if (status_ != Zcad::eOk) return;
  status_ = Zcad::eInvalidDxfCode;
  error_ = L"line " + std::to_wstring(at.line) + L": " + std::wstring(message);
  // The tokenizer gets the error too, because the database reader takes its final message from
  // there. When writing there is no tokenizer, and the error stays in this filer.
  if (in_) in_->fail(at.line, message);
}

void ZcDbDxfFiler::setError(std::wstring_view message) {
  // Only the line matters to the other overload; it is 0 when nothing has been read yet.
  ZcDbDxfItem at;
  at.line = lastLine_;
  setError(at, message);
}
