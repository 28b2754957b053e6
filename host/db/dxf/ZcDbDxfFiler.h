// ZcDbDxfFiler.h: the filer through which each database object writes and reads its own DXF group codes.
// It speaks (code, value) items only; the file, its sections and the database's internals live elsewhere.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/db/ZcDb.h"
#include "host/rx/ZcadErrorStatus.h"

class ZcDbDatabase;
class ZcDbDxfWriter;
class ZcDbDxfTokenizer;

// One group of a DXF file: the code, its raw value text (UTF-8, without the line end) and the file line of
// the code. The text views the file buffer and lives as long as the reading does.
struct ZcDbDxfItem {
  int code = -1;
  std::string_view text;
  int line = 0;
};

// Object classes use the filer in dxfOutFields / dxfInFields for their subclass data only: the file
// framework writes and reads the record's type (0), handle (5), reactors (102 {ACAD_REACTORS}), owner (330)
// before, and the extended data (1001...) after.
class ZcDbDxfFiler {
 public:
  explicit ZcDbDxfFiler(ZcDbDxfWriter& out, ZcDbDatabase* db = nullptr);
  explicit ZcDbDxfFiler(ZcDbDxfTokenizer& in, ZcDbDatabase* db = nullptr);
  ZcDbDxfFiler(const ZcDbDxfFiler&) = delete;
  ZcDbDxfFiler& operator=(const ZcDbDxfFiler&) = delete;

  bool isWriting() const { return out_ != nullptr; }
  // The database being written or read (for handle <-> id lookups); may be null in unit tests.
  ZcDbDatabase* database() const { return db_; }

  // ---- Writing. Numbers in the "C" locale at round-trip precision; text as UTF-8 with control characters
  // escaped ("\U+000A" for a line break), so that a value never splits its line.
  void writeInt16(int code, int value);           // 60-79, 170-179, 270-289, 370-389, 400-409, 1060-1070
  void writeInt32(int code, std::int32_t value);  // 90-99, 420-429, 440-449, 450-459, 1071
  void writeInt64(int code, std::int64_t value);  // 160-169
  void writeBool(int code, bool value);           // 290-299: 0 or 1
  void writeDouble(int code, double value);       // 10-59, 110-149, 210-239, 460-469, 1010-1059
  void writeString(int code, std::wstring_view value);  // 0-9, 100, 102, 300-309, 410-419, 1000-1003
  void writeUtf8(int code, std::string_view value);
  void writeHandle(int code, std::uint64_t handle);  // 5, 105, 320-369, 390-399, 480-481, 1005; 0 = null
  void writeBinary(int code, const void* data, std::size_t size);  // 310-319, 1004: hex lines of <= 254 chars
  void writePoint(int code, double x, double y, double z);         // code, code+10, code+20
  void writePoint2d(int code, double x, double y);                 // code, code+10
  // Any point or vector type with members x, y, z (ZcGePoint3d, ZcGeVector3d).
  template <class P>
  void writePoint3d(int code, const P& p) {
    writePoint(code, p.x, p.y, p.z);
  }

  // ---- Reading. next() hands the items of this object's data in file order and answers false at the end of
  // the record (the next code 0) or at its extended data (1001), leaving that item unread.
  bool next(ZcDbDxfItem& item);
  // Like next(), and also stops before a subclass marker (code 100).
  bool nextInSubclass(ZcDbDxfItem& item);
  // The item next() would give, without taking it; null at the record's end.
  const ZcDbDxfItem* peek();
  // Takes a subclass marker 100 `name` if it is the next item; answers whether it was.
  bool atSubclassData(std::string_view name);

  // Value conversions. A value that does not fit its code's type records an error naming the item's line and
  // answers 0 / empty; check status() (the reader does after each dxfInFields). Counts in the file are never
  // to be trusted for sizing: grow containers as items arrive.
  double asDouble(const ZcDbDxfItem& item);
  int asInt16(const ZcDbDxfItem& item);
  std::int32_t asInt32(const ZcDbDxfItem& item);
  std::int64_t asInt64(const ZcDbDxfItem& item);
  bool asBool(const ZcDbDxfItem& item);
  // A 16-bit value that names one of an enumeration's values [low, high]; any other number answers
  // `fallback` (files of other programs carry values this host does not know).
  int asInt16In(const ZcDbDxfItem& item, int low, int high, int fallback);
  // A lineweight (370-379): one of the standard weights or ByLayer/ByBlock/Default, else `fallback`.
  ZcDb::LineWeight asLineWeight(const ZcDbDxfItem& item, ZcDb::LineWeight fallback);
  // Text with its "\U+XXXX" escapes decoded. Caret pairs are not escapes: names such as "^M" are common and
  // other programs write them literally.
  std::wstring asString(const ZcDbDxfItem& item);
  std::uint64_t asHandle(const ZcDbDxfItem& item);  // hexadecimal; 0 for null
  // Appends the bytes of a hex value (310-319, 1004).
  void appendBinary(const ZcDbDxfItem& item, std::vector<std::uint8_t>& bytes);
  // A point whose x is `first`: takes the y (code+10) and z (code+20) items that follow, when present.
  void readPoint(const ZcDbDxfItem& first, double& x, double& y, double& z);
  template <class P>
  P asPoint3d(const ZcDbDxfItem& first) {
    P p;
    readPoint(first, p.x, p.y, p.z);
    return p;
  }

  // ---- Errors. The first error sticks; later ones are dropped so the message names where reading went
  // wrong.
  void setError(const ZcDbDxfItem& at, std::wstring_view message);
  void setError(std::wstring_view message);  // at the line of the last item read
  Zcad::ErrorStatus status() const { return status_; }
  // "line N: message" (empty while all is well).
  const std::wstring& errorText() const { return error_; }

  // The line of the last item read (0 before any).
  int line() const { return lastLine_; }

 private:
  bool nextUntil(ZcDbDxfItem& item, bool stopAtSubclass);

  ZcDbDxfWriter* out_ = nullptr;
  ZcDbDxfTokenizer* in_ = nullptr;
  ZcDbDatabase* db_ = nullptr;
  Zcad::ErrorStatus status_ = Zcad::eOk;
  std::wstring error_;
  int lastLine_ = 0;
};
