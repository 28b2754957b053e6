// Kroja_Sizes_VEAEVN.cpp: writing and reading the keyword size-table file in its range and list forms.
#include "grading/Kroja_Sizes_VEAEVN.h"

#include <algorithm>
#include <cstdint>

#include "construction/Kroja_Settings.h"
#include "toolkit/NumberText.h"
#include "toolkit/UI_StringArray.h"

namespace {

constexpr const wchar_t* kNumeric = L"numeric";
constexpr const wchar_t* kAlpha = L"alpha";
// The mark the reader recognises, whatever the setting the writers use.
constexpr wchar_t kReadMark = L'*';

bool StartsWithReadMark(const CString& line) { return !line.IsEmpty() && line.GetAt(0) == kReadMark; }

CString BaseMark() { return Kroja_Settings().GetValue(L"BaseSizeSymbol"); }

}  // namespace

namespace {

// A table of whole numbers rising by one step, with a base size among them: what the numeric range form can
// say. The first number, the step and the base size's number come back through the arguments.
bool IsRange(const std::vector<Kroja_Size>& sizes, std::int64_t& first, std::int64_t& step, CString& base) {
  if (sizes.size() < 2) return false;
  first = LeadingInt(sizes[0].name);
  step = LeadingInt(sizes[1].name) - first;
  int bases = 0;
  for (size_t i = 0; i < sizes.size(); ++i) {
    if (sizes[i].name != IntToString(static_cast<int>(first + static_cast<std::int64_t>(i) * step))) return false;
    if (sizes[i].base) ++bases, base = sizes[i].name;
  }
  return step > 0 && bases == 1;
}

}  // namespace

// A numeric table is written in the range form, the only numeric form a reader takes; any other table as
// a list of names.
void Kroja_Sizes_VEAEVN::Write() {
  const CString mark = BaseMark();
  lines.RemoveAll();
  std::int64_t first = 0, step = 0;
  CString base;
  if (IsRange(sizes, first, step, base)) {
    lines.Add(kNumeric);
    lines.Add(IntToString(static_cast<int>(first)) + L" " + IntToString(static_cast<int>(step)));
    lines.Add(mark + base);
    lines.Add(sizes.back().name);
    return;
  }
  lines.Add(kAlpha);
  for (const Kroja_Size& size : sizes) lines.Add((size.base ? mark : CString()) + size.name);
}

void Kroja_Sizes_VEAEVN::Read() {
  if (!ReadRange()) ReadList();
}

bool Kroja_Sizes_VEAEVN::ReadRange() {
  if (lines.GetSize() != 4 || lines[0] != kNumeric) return false;
  UI_StringArray firstAndStep;
  Split(lines[1], L" ", /*trim=*/true, firstAndStep);
  if (firstAndStep.GetSize() != 2 || !IsNumericText(firstAndStep[0]) || !IsNumericText(firstAndStep[1])) return false;
  if (!StartsWithReadMark(lines[2]) || !IsNumericText(lines[3])) return false;

  CString baseText = lines[2];
  baseText.Trim(BaseMark());
  const bool hasBase = IsNumericText(baseText);
  const std::int64_t baseValue = LeadingInt(baseText);
  const std::int64_t first = LeadingInt(firstAndStep[0]);
  const std::int64_t step = LeadingInt(firstAndStep[1]);
  const std::int64_t last = LeadingInt(lines[3]);
  if (step <= 0) return true;  // a range form that cannot end: no sizes
  if (first <= last && (last - first) / step >= kMaxRangeSizes) {
    tooMany = true;
    return true;
  }

  const int colour = Kroja_Size::DefaultColour();
  for (std::int64_t value = first; value <= last; value += step) {
    sizes.emplace_back(colour, IntToString(static_cast<int>(value)), hasBase && value == baseValue);
  }
  return true;
}

void Kroja_Sizes_VEAEVN::ReadList() {
  if (lines.GetSize() < 2 || lines[0] != kAlpha) return;
  if (lines.GetSize() - 1 > kMaxSizes) {
    tooMany = true;
    return;
  }
  const CString mark = BaseMark();
  const int colour = Kroja_Size::DefaultColour();
  for (INT_PTR i = 1; i < lines.GetSize(); ++i) {
    CString name = lines[i];
    const bool base = StartsWithReadMark(name);
    if (base) name.Trim(mark);
    sizes.emplace_back(colour, name, base);
  }
}
