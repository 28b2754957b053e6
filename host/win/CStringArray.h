// CStringArray.h: a growable array of CString with the MFC-style member names.
// Indexes are checked: an index out of range is a broken invariant of the caller (always-on assert).
#pragma once

#include <vector>

#include "host/win/CString.h"
#include "host/win/WinAssert.h"

// Wraps a std::vector of CString behind signed sizes and indexes. Element access by index goes
// through checked(), which aborts on a bad index before the vector is touched, while InsertAt and
// RemoveAt test their own ranges because they accept other limits. The iterators come straight
// from the vector, so a call that grows or shrinks the array can invalidate them.
class CStringArray {
 public:
  INT_PTR GetSize() const { return static_cast<INT_PTR>(items_.size()); }
  INT_PTR GetCount() const { return GetSize(); }
  // An empty array answers -1, so a loop up to and including this bound makes no pass.
  INT_PTR GetUpperBound() const { return GetSize() - 1; }
  bool IsEmpty() const { return items_.empty(); }
  // A negative size empties the array; growth fills the new places with default-constructed
  // strings.
  void SetSize(INT_PTR size) { items_.resize(static_cast<size_t>(size < 0 ? 0 : size)); }

  const CString& GetAt(INT_PTR i) const { return items_[checked(i)]; }
  CString& ElementAt(INT_PTR i) { return items_[checked(i)]; }
  void SetAt(INT_PTR i, const CString& s) { items_[checked(i)] = s; }
  const CString& operator[](INT_PTR i) const { return GetAt(i); }
  CString& operator[](INT_PTR i) { return ElementAt(i); }

  INT_PTR Add(const CString& s) { items_.push_back(s); return GetSize() - 1; }
  INT_PTR Append(const CStringArray& other) {
    const INT_PTR first = GetSize();
    items_.insert(items_.end(), other.items_.begin(), other.items_.end());
    return first;
  }
  void Copy(const CStringArray& other) { if (&other != this) items_ = other.items_; }
  void InsertAt(INT_PTR i, const CString& s, INT_PTR count = 1) {
    // Unlike checked(), this lets i equal the size, which inserts at the end.
    ZCWIN_ASSERT(i >= 0 && i <= GetSize());
    items_.insert(items_.begin() + i, static_cast<size_t>(count < 0 ? 0 : count), s);
  }
  void RemoveAt(INT_PTR i, INT_PTR count = 1) {
    ZCWIN_ASSERT(i >= 0 && count >= 0 && i + count <= GetSize());
    items_.erase(items_.begin() + i, items_.begin() + i + count);
  }
  void RemoveAll() { items_.clear(); }

  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }
  auto begin() { return items_.begin(); }
  auto end() { return items_.end(); }

 private:
  size_t checked(INT_PTR i) const {
    ZCWIN_ASSERT(i >= 0 && i < GetSize());
    return static_cast<size_t>(i);
  }
  std::vector<CString> items_;
};
