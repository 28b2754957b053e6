// Kroja_Sizes_ToFile.h: size tables to and from text files — the format chosen by the file's extension
// (the settings "KrojaSizesFileExtension" and "VEAENVSizesFileExtension"), and the file dialog that
// picks the file.
#pragma once

#include <memory>
#include <vector>

#include "grading/Kroja_Sizes_Interpreter.h"
#include "host/win/CStringArray.h"

class Kroja_Sizes_ToFile {
 public:
  static constexpr int kOpenMode = 1;
  static constexpr int kSaveMode = 0;

  Kroja_Sizes_ToFile();
  virtual ~Kroja_Sizes_ToFile() = default;

  // Appends the sizes of the file to out. False when there is no file at the path or its extension names
  // no format, and, with a message naming the file, when it is damaged (lines that are no text) or holds
  // more than Kroja_Sizes_Interpreter::kMaxSizes sizes; out is then left as it was.
  bool LoadTable(const CString& path, std::vector<Kroja_Size>& out);
  // Asks for a file to save to, then WriteTable. False when the dialog is cancelled or nothing is written.
  bool SaveTable(const std::vector<Kroja_Size>& sizes);
  // Replaces the file by the table in the format of its extension. False (nothing written) when the
  // extension names no format or the file cannot be written (a message box says the path is locked).
  bool WriteTable(const CString& path, const std::vector<Kroja_Size>& sizes);
  // The open or save dialog (by openMode) starting in initialFolder; sets chosenPath when confirmed.
  bool ShowDialog();
  // "name (pattern)|pattern|" per filter entry, then "|".
  CString FilterText() const;

  CStringArray lines;
  CStringArray filterNames;
  CStringArray filterPatterns;
  int openMode = kOpenMode;
  CString chosenPath;
  CString initialFolder;
  std::unique_ptr<Kroja_Sizes_Interpreter> format;

  // The format object for the path's extension, or null.
  static std::unique_ptr<Kroja_Sizes_Interpreter> FormatFor(const CString& path);
};
