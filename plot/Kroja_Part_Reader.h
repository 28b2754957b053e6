// Kroja_Part_Reader.h: the piece record of one piece name read out of a model drawing (a side database),
// the drawing released again before the answer.
#pragma once

#include "construction/Kroja_Part.h"

class Kroja_Part_Reader {
 public:
  // Read without a database.
  static constexpr int kNoDatabase = 124;

  explicit Kroja_Part_Reader(const CString& modelPath) : modelPath(modelPath) {}
  virtual ~Kroja_Part_Reader() = default;

  // The drawing's read status when it cannot be read, 124 when the read gave no database; otherwise 0
  // with `part` holding the name asked for and the record's mode and count (0 and 1 when the drawing has
  // no record of that name: then `found` is false).
  virtual int Read(const CString& pieceName, Kroja_Part& part, bool* found = nullptr) const;

  CString modelPath;
};
