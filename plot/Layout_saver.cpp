// Layout_saver.cpp: the shared part of the two layout file formats — the file dialog, the header, and
// reading a file within the bounds of what a layout file can be.
#include "plot/Layout_saver.h"

#include <cmath>
#include <cstdio>

#include "host/gui/CFileDialog.h"
#include "host/win/WinFiles.h"
#include "plot/PlotTexts.h"
#include "plot/Plot_Settings.h"
#include "toolkit/NumberText.h"
#include "toolkit/TextLines.h"

namespace {

// The size of the file in bytes; -1 when it cannot be opened.
long FileBytes(const CString& path) {
  // Binary mode, so that the end position counts bytes without any newline translation.
  std::FILE* file = zcwinOpenFile(path, L"rb");
  if (!file) return -1;
  long bytes = -1;
  if (std::fseek(file, 0, SEEK_END) == 0) bytes = std::ftell(file);
  std::fclose(file);
  return bytes;
}

// A header number: a numeric text giving a finite size from 0 up to the bound.
bool ParseSize(const CString& text, double& value) {
  // Parsed into a local, so the caller's value stays as it was when the text is rejected.
  double parsed = 0;
  if (text.IsEmpty() || !ParseReal(text, parsed)) return false;
  // The finite test is needed for NaN, which would pass both range comparisons because each of
  // them is false for it.
  if (!std::isfinite(parsed) || parsed < 0 || parsed > Layout_saver::kMaxSize) return false;
  value = parsed;
  return true;
}

}  // namespace

// The texts are matched by position to the fields of Messages, so both orders must change
// together.
const Layout_saver::Messages& Layout_saver::Texts() const {
  static constexpr Messages texts{kTextLayoutUnreadable, kTextLayoutRefused, kTextLayoutTooLarge,
                                  kTextLayoutNotWritten, kTextLayoutNotSaved, kTextLayoutModelUnreadable};
  return texts;
}

void Layout_saver::SetUp() {
  path.Empty();
  extension.Empty();
  filter.Empty();
}

// Load receives the path member itself by reference, so inside it filePath and path are the same
// string.
int Layout_saver::Open() {
  if (!AskForFile(/*open=*/true)) return kCancelled;
  return Load(path);
}

// Opening demands an existing file, while saving asks before overwriting one. A cancelled dialog
// leaves the path unchanged.
bool Layout_saver::AskForFile(bool open) {
  CString filters;
  filters.Format(L"%s (%s)|%s|", extension.GetString(), filter.GetString(), filter.GetString());
  filters += L"|";
  const DWORD flags = open ? (OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST) : (OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT);
  CFileDialog dialog(open ? TRUE : FALSE, extension.IsEmpty() ? nullptr : extension.GetString(), nullptr, flags,
                     filters);
  if (dialog.DoModal() != IDOK) return false;
  path = dialog.GetPathName();
  return !path.IsEmpty();
}

// Width first, then length: ParseHeader reads them back by line position.
void Layout_saver::AppendHeader() {
  lines.Add(FormatReal(4, width));
  lines.Add(FormatReal(4, length));
}

bool Layout_saver::WriteFile() {
  if (WriteLines(lines, path) == 1) return true;
  PlotMessage(Texts().notWritten, path.GetString());
  return false;
}

// The size is checked before the lines are read, so an oversized file is never loaded into memory.
// A file of exactly kMaxFileBytes, 8388608 bytes, is still accepted.
int Layout_saver::ReadFile(const CString& filePath, CStringArray& read) const {
  const long bytes = FileBytes(filePath);
  if (bytes < 0) {
    PlotMessage(Texts().unreadable, filePath.GetString());
    return kUnreadable;
  }
  if (bytes > kMaxFileBytes) {
    PlotMessage(Texts().tooLarge, filePath.GetString());
    return kUnreadable;
  }
  if (!ReadLines(filePath, read)) {
    PlotMessage(Texts().unreadable, filePath.GetString());
    return kUnreadable;
  }
  for (INT_PTR i = 0; i < read.GetSize(); ++i) {
    if (read[i].GetLength() > kMaxLineLength) {
      // Lines are counted from 1 for the user; the cast gives the variadic format the int that %d
      // needs.
      PlotMessage(Texts().refused, filePath.GetString(), static_cast<int>(i + 1));
      return kRefused;
    }
  }
  return 0;
}

int Layout_saver::ParseHeader(const CStringArray& read, double& newWidth, double& newLength) const {
  for (int line = 0; line < 2; ++line) {
    double& value = line == 0 ? newWidth : newLength;
    if (read.GetSize() <= line || !ParseSize(read[line], value)) {
      PlotMessage(Texts().refused, path.GetString(), line + 1);
      return kRefused;
    }
  }
  return 0;
}

void Layout_KRL::SetUp() {
  // The base comes first because it empties the fields filled below.
  Layout_saver::SetUp();
  extension = GetPlotSetting(L"Layout_FileExtension");
  filter = GetPlotSetting(L"Layout_ExtensionFilter");
}

bool Layout_KRL::Save() {
  if (path.IsEmpty() && !AskForFile(/*open=*/false)) return false;
  // Without this, a second Save would write the header twice, and lines kept by Load would be
  // written too.
  lines.RemoveAll();
  AppendHeader();
  return WriteFile();
}

int Layout_KRL::Load(const CString& filePath) {
  path = filePath;
  CStringArray read;
  if (const int status = ReadFile(filePath, read); status != 0) return status;
  // Working copies, moved into the layout only after both header lines have parsed.
  double newWidth = width, newLength = length;
  if (const int status = ParseHeader(read, newWidth, newLength); status != 0) return status;
  lines.Copy(read);
  width = newWidth;
  length = newLength;
  return 0;
}
