// UI_StringArray.cpp: splitting text into tokens and the small searches over string arrays.
#include "toolkit/UI_StringArray.h"

namespace {

// Split cuts text into tokens and passes each one to AppendToken, which strips these blanks on
// request; the remaining functions are small helpers over a whole array.
constexpr const wchar_t* kBlanks = L"\t\n ";

void AppendToken(const CString& token, bool trim, CStringArray& out) {
  CString item = token;
  if (trim) item.Trim(kBlanks);
  out.Add(item);
}

}  // namespace

void Split(const CString& text, const CString& separators, bool trim, CStringArray& out) {
  if (separators.IsEmpty()) {
    out.Add(text);
    return;
  }
  // The text is read after this, so it must not be an element of `out`.
  out.RemoveAll();
  const std::wstring& s = text.str();
  size_t start = 0;
  while (start < s.size()) {
    const size_t first = s.find_first_not_of(separators.str(), start);
    if (first == std::wstring::npos) break;
    size_t end = s.find_first_of(separators.str(), first);
    if (end == std::wstring::npos) end = s.size();
    // With ";" as separator, "a; b;;c" gives "a", " b" and "c"; trimming turns the second into
    // "b".
    AppendToken(CString(s.substr(first, end - first)), trim, out);
    // `end` is on a separator or at the end of the text; the next search skips the whole run.
    start = end;
  }
}

CString Last(const CStringArray& items) { return items.IsEmpty() ? CString() : items.GetAt(items.GetUpperBound()); }

int IndexOf(const CStringArray& items, const CString& text) {
  for (INT_PTR i = 0; i < items.GetSize(); ++i) {
    if (items.GetAt(i) == text) return static_cast<int>(i);
  }
  return -1;
}

void AppendToAll(CStringArray& items, const CString& text) {
  for (CString& item : items) item += text;
}
