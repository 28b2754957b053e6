// RegistryKey.h: a reader of one registry key — open under a root with given access, read string values,
// close — that shows the system's error texts in message boxes when asked to.
#pragma once

#include "host/win/CString.h"
#include "host/win/WinRegistry.h"

class RegistryKey {
 public:
  RegistryKey(HKEY root, REGSAM access, bool showErrors) : root(root), access(access), showErrors(showErrors) {}
  RegistryKey(const RegistryKey&) = delete;
  RegistryKey& operator=(const RegistryKey&) = delete;
  // A key still open is closed.
  ~RegistryKey();

  // Fails while another key is open; otherwise opens root\subkey.
  bool Open(const CString& subkey);
  // The string value, empty when it is missing, too long or not a string.
  CString ReadString(const CString& valueName);
  // Keeps the handle when closing fails.
  void Close();
  bool IsOpen() const { return key != nullptr; }

  HKEY key = nullptr;
  HKEY root;
  REGSAM access;
  bool showErrors;

 private:
  void ShowError(LONG code) const;
};
