// Layout.h: a marker layout as wanted — the fabric's width and length and the ordered list of wanted
// pieces (Layout_entry: model drawing, piece, size, quantity, rotation).
#pragma once

#include <vector>

#include "construction/Kroja_Part.h"

struct Layout_entry {
  CString modelPath;  // full path of the model drawing
  Kroja_Part piece;   // name, mode and count as read from the model drawing
  CString sizeName;
  int quantity = 0;
  double rotation = 0;  // degrees, counter-clockwise
};

class Layout {
 public:
  Layout() = default;
  Layout(double width, double length) : width(width), length(length) {}
  virtual ~Layout() = default;

  virtual double Area() const { return width * length; }
  virtual void Add(const Layout_entry& entry) { entries.push_back(entry); }
  virtual int Count() const { return static_cast<int>(entries.size()); }
  // A copy of the entry; std::out_of_range beyond the list.
  virtual Layout_entry At(int index) const { return entries.at(static_cast<size_t>(index)); }

  double width = 0;
  double length = 0;
  std::vector<Layout_entry> entries;
};
