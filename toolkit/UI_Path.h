// UI_Path.h: a path string and the operations on its text — normalising separators to "/", and its file
// name, extension, title and folder. Nothing here touches the disk.
#pragma once

#include "host/win/CString.h"

class UI_Path {
 public:
  UI_Path() = default;
  explicit UI_Path(const CString& path) : path(path) {}
  virtual ~UI_Path() = default;

  // Every "\\" and then every "\" becomes "/".
  void Normalize();
  // The text after the last "/" (the whole path without one).
  CString GetFileName() const;
  // The text of the file name after its last "." (the whole name without one).
  CString GetExtension() const;
  // The file name without its last "." and extension; empty when nothing is left before them.
  CString GetFileTitle() const;
  // The path without its file name (the final "/" kept).
  CString GetDirectory() const;

  CString path;
};
