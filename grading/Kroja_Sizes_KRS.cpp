// Kroja_Sizes_KRS.cpp: writing and reading the module's own size-table lines.
#include "grading/Kroja_Sizes_KRS.h"

#include "construction/Kroja_Settings.h"
#include "toolkit/NumberText.h"
#include "toolkit/UI_StringArray.h"

namespace {

// By-block (0) to by-layer (256): the indexes a size may carry.
bool IsColourIndex(int colour) { return colour >= 0 && colour <= 256; }

}  // namespace

void Kroja_Sizes_KRS::Write() {
  const CString mark = Kroja_Settings().GetValue(L"BaseSizeSymbol");
  lines.RemoveAll();
  for (const Kroja_Size& size : sizes) {
    // With the mark "*", a base size 38 of colour 5 becomes "*38 5"; the other sizes get an empty
    // prefix.
    lines.Add((size.base ? mark : CString()) + size.name + L" " + IntToString(size.colour));
  }
}

void Kroja_Sizes_KRS::Read() {
  const CString mark = Kroja_Settings().GetValue(L"BaseSizeSymbol");
  const int defaultColour = Kroja_Size::DefaultColour();
  // Read appends, so the count on entry separates the caller's sizes from those of this file.
  const size_t before = sizes.size();
  UI_StringArray fields;
  for (const CString& line : lines) {
    Split(line, L" ", /*trim=*/false, fields);
    if (fields.GetSize() != 2) continue;
    CString name = fields[0];
    // An empty mark must be ruled out first: Left(0) equals it for every name, and each size would
    // become the base.
    const bool base = !mark.IsEmpty() && name.Left(mark.GetLength()) == mark;
    if (base) name.Trim(mark);
    int colour = defaultColour;
    // A number outside the index range, such as 300, keeps the default colour, just as text does.
    if (IsNumericText(fields[1]) && IsColourIndex(LeadingInt(fields[1]))) colour = LeadingInt(fields[1]);
    sizes.emplace_back(colour, name, base);
  }
  // Exactly kMaxSizes new sizes pass; one more drops all that this call added and keeps the
  // earlier ones.
  if (sizes.size() - before > static_cast<size_t>(kMaxSizes)) {
    sizes.resize(before);
    tooMany = true;
  }
}
