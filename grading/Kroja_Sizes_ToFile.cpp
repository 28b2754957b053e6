// Kroja_Sizes_ToFile.cpp: choosing the size-file format, reading and writing the file, and its dialog.
#include "grading/Kroja_Sizes_ToFile.h"

#include "construction/Kroja_Settings.h"
#include "grading/Kroja_Sizes_KRS.h"
#include "grading/Kroja_Sizes_VEAEVN.h"
#include "host/gui/CFileDialog.h"
#include "host/gui/ZcGuiMessageBox.h"
#include "host/win/WinFiles.h"
#include "host/win/WinText.h"
#include "module/LoadText.h"
#include "module/Product.h"
#include "toolkit/Printer.h"
#include "toolkit/TextLines.h"
#include "toolkit/UI_Path.h"

namespace {

constexpr unsigned kFilterNameText = 40214;
constexpr unsigned kDamagedFileText = 44006;
constexpr unsigned kTooManySizesText = 44007;

// The refusal of a size file, printed with its path (and the most sizes a file may hold).
void Refuse(unsigned text, const CString& path) {
  CString message;
  // Both refusal texts get the same two arguments, so a text must take the path first and the
  // number second, if it uses the number at all.
  message.Format(LoadText(text), path, Kroja_Sizes_Interpreter::kMaxSizes);
  PrintText(message, /*newLineFirst=*/true);
}

// "*." and the extension of the path's file name (after its last "."; none without one).
CString ExtensionPattern(const CString& path) {
  UI_Path file(path);
  file.Normalize();
  // The dot is searched in the file name alone, so one in a folder name is not taken for an
  // extension: "v1.2\sizes" gives "*.", while "a.b.txt" gives "*.txt".
  const CString name = file.GetFileName();
  const int dot = name.ReverseFind(L'.');
  return L"*." + (dot < 0 ? CString() : name.Mid(dot + 1));
}

// The extension of a "*.ext" pattern, for the dialog's default extension.
CString PatternExtension(const CString& pattern) {
  const int dot = pattern.ReverseFind(L'.');
  return dot < 0 ? CString() : pattern.Mid(dot + 1);
}


bool WriteFileLines(const CString& path, const CStringArray& lines) {
  ZcwinTextFile file;
  if (!file.Open(path, L"w")) return false;
  bool written = true;
  // Write stands before written in the condition, so the remaining lines are still attempted after
  // a failure, and one failure keeps the result false.
  for (const CString& line : lines) written = file.Write(line + L"\n") && written;
  // Close is called even when a write failed, and its own result counts, since buffered text may
  // reach the disk only then.
  return file.Close() && written;
}

}  // namespace

Kroja_Sizes_ToFile::Kroja_Sizes_ToFile() {
  // Names and patterns are paired by index, so an entry must be added to both lists. The first
  // pattern also supplies the dialog's default extension.
  filterNames.Add(LoadText(kFilterNameText) + kProductWord);
  filterPatterns.Add(Kroja_Settings().GetValue(L"KrojaSizesFileExtension"));
}

std::unique_ptr<Kroja_Sizes_Interpreter> Kroja_Sizes_ToFile::FormatFor(const CString& path) {
  // The settings hold whole patterns of the form "*.ext", so the path's extension is brought into
  // that form and compared without regard to case. Should both settings be equal, the first format
  // wins.
  const CString pattern = ExtensionPattern(path);
  if (pattern.CompareNoCase(Kroja_Settings().GetValue(L"KrojaSizesFileExtension")) == 0) {
    return std::make_unique<Kroja_Sizes_KRS>();
  }
  if (pattern.CompareNoCase(Kroja_Settings().GetValue(L"VEAENVSizesFileExtension")) == 0) {
    return std::make_unique<Kroja_Sizes_VEAEVN>();
  }
  return nullptr;
}

bool Kroja_Sizes_ToFile::LoadTable(const CString& path, std::vector<Kroja_Size>& out) {
  if (path.IsEmpty() || !zcwinFileExists(path) || zcwinIsDirectory(path)) return false;
  lines.RemoveAll();
  // Filled by ReadLines with one flag per line, so it shares its index with lines in the check
  // below.
  std::vector<bool> stray;
  if (!ReadLines(path, lines, stray)) return false;
  format = FormatFor(path);
  if (!format) return false;
  // A file with lines that are no text, or a line of an old code page among UTF-8 ones, is damaged: none
  // of it is taken for sizes.
  for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
    if (!IsTextLine(lines[i]) || stray[static_cast<size_t>(i)]) {
      Refuse(kDamagedFileText, path);
      format.reset();
      return false;
    }
  }
  // The format object works on its own copy of the lines and collects into its own sizes; out is
  // not touched until the reading has succeeded.
  format->lines.Copy(lines);
  format->Read();
  // The flag is copied out because reset destroys the format object before the flag is last used.
  const bool tooMany = format->tooMany;
  if (!tooMany) out.insert(out.end(), format->sizes.begin(), format->sizes.end());
  format.reset();
  if (tooMany) Refuse(kTooManySizesText, path);
  return !tooMany;
}

bool Kroja_Sizes_ToFile::SaveTable(const std::vector<Kroja_Size>& sizes) {
  // ShowDialog chooses between open and save by openMode, so it is set here whatever the caller
  // left in it.
  openMode = kSaveMode;
  if (!ShowDialog()) return false;
  return WriteTable(chosenPath, sizes);
}

bool Kroja_Sizes_ToFile::WriteTable(const CString& path, const std::vector<Kroja_Size>& sizes) {
  format = FormatFor(path);
  // The format is settled before the file is opened, so a path with an unknown extension leaves an
  // existing file as it was.
  if (!format) return false;
  format->sizes = sizes;
  format->Write();
  // The lines are taken over before the format object that made them is destroyed; the file is
  // then written from the member.
  lines.Copy(format->lines);
  format.reset();
  if (!WriteFileLines(path, lines)) {
    MessageBox(nullptr, path + L" is locked.", L"!", MB_OK);
    return false;
  }
  return true;
}

CString Kroja_Sizes_ToFile::FilterText() const {
  CString filter;
  // Stops at the shorter list, so a name without a pattern is left out. A name "Sizes" with
  // "*.txt" gives "Sizes (*.txt)|*.txt|", and the final "|" makes the double bar that ends a
  // CFileDialog filter.
  for (INT_PTR i = 0; i < filterNames.GetSize() && i < filterPatterns.GetSize(); ++i) {
    filter += filterNames[i] + L" (" + filterPatterns[i] + L")|" + filterPatterns[i] + L"|";
  }
  return filter + L"|";
}

bool Kroja_Sizes_ToFile::ShowDialog() {
  const bool open = openMode == kOpenMode;
  const DWORD flags = open ? (OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST) : OFN_HIDEREADONLY;
  const CString filter = FilterText();
  // The dialog adds this extension to a name typed without one, which lets FormatFor recognise the
  // path. With no pattern, a null pointer is passed and nothing is added.
  const CString defaultExtension = filterPatterns.IsEmpty() ? CString() : PatternExtension(filterPatterns[0]);
  CFileDialog dialog(open ? TRUE : FALSE, defaultExtension.IsEmpty() ? nullptr : defaultExtension.GetString(),
                     nullptr, flags, filter);
  // The dialog structure keeps a pointer into initialFolder, so that string must not change until
  // DoModal returns. A folder that does not exist is passed over.
  if (!initialFolder.IsEmpty() && zcwinIsDirectory(initialFolder)) dialog.m_ofn.lpstrInitialDir = initialFolder;
  // On cancel, chosenPath keeps its earlier value, so callers must test the result before using
  // it.
  if (dialog.DoModal() != IDOK) return false;
  chosenPath = dialog.GetPathName();
  return true;
}
