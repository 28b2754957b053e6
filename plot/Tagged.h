// Tagged.h: an object of a marker layout and its text tags — the 1000 items of its extended data under
// the application "Kroja_Layout" — added, tested and searched.
#pragma once

#include "host/db/ZcDbObjectId.h"
#include "host/win/CStringArray.h"

namespace LayoutTag {
inline constexpr const wchar_t* kBorder = L"Layout";
inline constexpr const wchar_t* kClosingLine = L"EndLine";
inline constexpr const wchar_t* kForm = L"Form";
inline constexpr const wchar_t* kMaterial = L"material=";
inline constexpr const wchar_t* kDescription = L"Description";
}  // namespace LayoutTag

class Tagged {
 public:
  // The product word + "_Layout".
  static CString ApplicationName();

  explicit Tagged(const ZcDbObjectId& id = ZcDbObjectId::kNull) : id(id), application(ApplicationName()) {}
  virtual ~Tagged() = default;

  // Appends the tag: 600 for an id that is not valid, 51 when the application cannot be registered;
  // otherwise the host's status of writing the extended data.
  int AddTag(const CString& tag) const;
  // Any tag equal to the text, without regard to case.
  bool HasTag(const CString& tag) const;
  // Appends every tag that contains the text (case-sensitive).
  void FindTags(const CString& text, CStringArray& found) const;

  ZcDbObjectId id;
  CString application;
};
