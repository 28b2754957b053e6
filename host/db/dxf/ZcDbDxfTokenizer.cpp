// ZcDbDxfTokenizer.cpp: scanning DXF text line by line into items.
// Lines end in LF, optionally preceded by CR; the code line may carry blanks around the number.
#include "host/db/dxf/ZcDbDxfTokenizer.h"

#include <charconv>
#include <cstring>

#include "host/db/dxf/ZcDbDxfText.h"

namespace {

// Cuts DXF text into items of two lines each, a group code and its value, without copying: an
// item's text is a view into the input. Scanning moves one position forward only; next() and
// peek() share a single look-ahead slot, which unread() refills from the last item given. The
// first error is kept and stops further scanning.
constexpr std::string_view kBinarySentinel("AutoCAD Binary DXF");

std::string_view trimBlanks(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// 4 MiB of text between two calls of the whenRead() callback.
constexpr std::size_t kTellEvery = std::size_t(4) << 20;

}  // namespace

ZcDbDxfTokenizer::ZcDbDxfTokenizer(std::string_view text) : text_(text) {
  if (text_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;  // a byte-order mark some writers put first
  if (text_.substr(0, kBinarySentinel.size()) == kBinarySentinel)
    fail(1, L"binary DXF files are not read; save the drawing as ASCII DXF");
}

bool ZcDbDxfTokenizer::readLine(std::string_view& line) {
  // A line feed at the very end starts no further empty line.
  if (pos_ >= text_.size()) return false;
  const char* start = text_.data() + pos_;
  std::size_t rest = text_.size() - pos_;
  const void* nl = std::memchr(start, '\n', rest);
  std::size_t len = nl ? static_cast<const char*>(nl) - start : rest;
  pos_ += nl ? len + 1 : len;
  if (done_ && pos_ - toldAt_ >= kTellEvery) {
    toldAt_ = pos_;
    // Reports an offset 2 MiB behind the position, so the latest lines are not yet given up: at 5
    // MiB, 3 MiB is told. The position is at least 4 MiB here, so the subtraction cannot wrap.
    done_(pos_ - kTellEvery / 2);
  }
  // Done after the position has moved, which needs the length with the CR.
  if (len > 0 && start[len - 1] == '\r') --len;
  line = std::string_view(start, len);
  ++lineNo_;
  return true;
}

bool ZcDbDxfTokenizer::scan(ZcDbDxfItem& item) {
  if (failed()) return false;
  std::string_view codeLine;
  // Ending before a code line is the normal end, with no error; ending before a value is one.
  if (!readLine(codeLine)) return false;
  int codeLineNo = lineNo_;
  std::string_view digits = trimBlanks(codeLine);
  int code = -1;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), code);
  // The number must fill the whole trimmed line: " 10" passes, while "10a", an empty line and a
  // number too big for int do not.
  if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size() || code < 0 ||
      code > 1071) {
    fail(codeLineNo,
         L"a group code was expected, found \"" + zcdbDxfDecodeUtf8(digits.substr(0, 40)) + L"\"");
    return false;
  }
  std::string_view value;
  if (!readLine(value)) {
    fail(codeLineNo, L"the file ends after group code " + std::to_wstring(code) + L" without its value");
    return false;
  }
  item.code = code;
  // The value keeps its blanks and escapes; interpreting them is left to the callers.
  item.text = value;
  item.line = codeLineNo;
  return true;
}

bool ZcDbDxfTokenizer::next(ZcDbDxfItem& item) {
  if (haveAhead_) {
    haveAhead_ = false;
    item = last_ = ahead_;
    return true;
  }
  if (!scan(item)) return false;
  last_ = item;
  return true;
}

// The last item given stays as it was, so line() and unread() do not notice the look ahead. The
// pointer refers to the slot, which a later scan overwrites.
const ZcDbDxfItem* ZcDbDxfTokenizer::peek() {
  if (!haveAhead_) {
    ZcDbDxfItem keep = last_;
    if (!scan(ahead_)) return nullptr;
    haveAhead_ = true;
    last_ = keep;
  }
  return &ahead_;
}

void ZcDbDxfTokenizer::unread() {
  // Only the item just given can go back, and only when nothing was looked at beyond it.
  if (haveAhead_ || last_.code < 0) return;
  ahead_ = last_;
  haveAhead_ = true;
}

// True for a malformed item as well; failed() tells the two apart.
bool ZcDbDxfTokenizer::atEnd() { return peek() == nullptr; }

void ZcDbDxfTokenizer::fail(int line, std::wstring_view message) {
  if (!error_.empty()) return;
  error_ = L"line " + std::to_wstring(line) + L": " + std::wstring(message);
}
