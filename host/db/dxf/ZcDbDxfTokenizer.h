// ZcDbDxfTokenizer.h: splits ASCII DXF text into (code, value) items with their line numbers.
// It reads LF or CRLF files, trusts no count in the file, and names the line of the first malformed item.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "host/db/dxf/ZcDbDxfFiler.h"

class ZcDbDxfTokenizer {
 public:
  // Reads `text`, which must outlive the tokenizer (items view it).
  explicit ZcDbDxfTokenizer(std::string_view text);

  // The next item; false at the end of the text or on a malformed item (then failed() is true).
  bool next(ZcDbDxfItem& item);
  // The item next() would give, or null.
  const ZcDbDxfItem* peek();
  // Takes back the last item that next() gave (one level).
  void unread();

  bool failed() const { return !error_.empty(); }
  bool atEnd();
  // "line N: ..." for the first malformed item.
  const std::wstring& errorText() const { return error_; }
  // Records an error found above this level (the first one sticks).
  void fail(int line, std::wstring_view message);
  // The line of the last item given.
  int line() const { return last_.line; }
  // Told, every few megabytes, the offset before which the text has been read (a mapped file lets those
  // pages go; items still viewing them stay valid, the pages come back from the file).
  void whenRead(std::function<void(std::size_t)> done) { done_ = std::move(done); }

 private:
  bool scan(ZcDbDxfItem& item);
  bool readLine(std::string_view& line);

  std::string_view text_;
  std::size_t pos_ = 0;
  int lineNo_ = 0;
  ZcDbDxfItem last_;
  ZcDbDxfItem ahead_;
  bool haveAhead_ = false;
  std::wstring error_;
  std::function<void(std::size_t)> done_;
  std::size_t toldAt_ = 0;
};
