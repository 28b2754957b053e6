// UI_Path.cpp: the text operations of a path.
#include "toolkit/UI_Path.h"

// Cuts a path apart as text, splitting only at "/", so a path with backslashes needs Normalize
// first.
void UI_Path::Normalize() {
  path.Replace(L"\\\\", L"/");
  path.Replace(L"\\", L"/");
}

CString UI_Path::GetFileName() const { return path.Mid(path.ReverseFind(L'/') + 1); }

CString UI_Path::GetExtension() const {
  const CString name = GetFileName();
  return name.Mid(name.ReverseFind(L'.') + 1);
}

CString UI_Path::GetFileTitle() const {
  const CString name = GetFileName();
  // For "a/plan.dwg" the name has 8 characters and the extension 3: 8 - 1 - 3 = 4 keeps "plan".
  const int count = name.GetLength() - 1 - GetExtension().GetLength();
  return count < 1 ? CString() : name.Left(count);
}

CString UI_Path::GetDirectory() const {
  const CString name = GetFileName();
  return path.Left(path.GetLength() - name.GetLength());
}
