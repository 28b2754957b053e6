// Config.cpp: reading and writing settings files, the typed getters and setters, and the merge of the
// shipped and the user's copy that every settings class performs when it is built.
#include "toolkit/Config.h"

#include "host/win/WinFiles.h"
#include "module/LoadText.h"
#include "toolkit/ModuleFolders.h"
#include "toolkit/NumberText.h"
#include "toolkit/Printer.h"
#include "toolkit/TextLines.h"
#include "toolkit/UI_Path.h"
#include "toolkit/UI_StringArray.h"

namespace {

constexpr const wchar_t* kConfigFolder = L"\\Config\\";
constexpr unsigned kDamagedFileText = 44000;

bool SameLines(const CStringArray& a, const CStringArray& b) {
  if (a.GetSize() != b.GetSize()) return false;
  for (INT_PTR i = 0; i < a.GetSize(); ++i) {
    if (a.GetAt(i) != b.GetAt(i)) return false;
  }
  return true;
}

}  // namespace

int Config::Load(const CString& path) {
  if (path.IsEmpty() || !zcwinFileExists(path)) return kFileMissing;
  UI_StringArray lines;
  std::vector<bool> stray;
  if (!ReadLines(path, lines, stray)) {
    PrintText(path);
    PrintStatus(kFileUnreadable);
    return kFileUnreadable;
  }
  UI_StringArray tokens;
  int damaged = 0;
  for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
    const CString& line = lines[i];
    if (!IsTextLine(line) || stray[static_cast<size_t>(i)]) {
      ++damaged;
      continue;
    }
    Split(line, separator, /*trim=*/true, tokens);
    // A key or a value of blanks only is as empty as none ("k= " reads as "k=", the form it is written in).
    if (tokens.GetSize() == 2 && !tokens[0].IsEmpty() && !tokens[1].IsEmpty()) SetValue(tokens[0], tokens[1]);
  }
  if (damaged > 0) {
    CString message;
    message.Format(LoadText(kDamagedFileText), path, damaged);
    PrintText(message, /*newLineFirst=*/true);
  }
  return 0;
}

// The lines go to a file beside the old one, which is then renamed over it: a run killed at any moment
// leaves either the old file or the new one, never a missing or a half-written one.
int Config::Save(const CString& path) {
  UI_StringArray lines;
  GetLines(lines);
  const CString written = path + L".new";
  if (WriteLines(lines, written) == 1 && MoveFile(written, path)) return 0;
  DeleteFile(written);
  return kFileNotWritable;
}

void Config::SetSeparator(const CString& text) { separator = text; }

int Config::GetInt(const CString& key) { return LeadingInt(GetValue(key)); }

bool Config::GetBool(const CString& key) { return GetValue(key).CompareNoCase(L"T") == 0; }

double Config::GetReal(const CString& key) {
  double value = 0.0;
  return ParseReal(GetValue(key), value) ? value : 0.0;
}

void Config::SetBool(const CString& key, bool flag) { SetValue(key, flag ? L"T" : L"N"); }

void Config::SetReal(const CString& key, double value) { SetValue(key, FormatReal(6, value)); }

CString Config::ShippedPath(const CString& fileName) {
  const CString folder = GetModulePath();
  return folder.IsEmpty() ? CString() : folder + kConfigFolder + fileName;
}

CString Config::UserPath(const CString& fileName) {
  const CString folder = GetModuleDataPath();
  return folder.IsEmpty() ? CString() : folder + kConfigFolder + fileName;
}

void Config::LoadShippedAndUserCopy(const CString& fileName) {
  const int shipped = Load(ShippedPath(fileName));
  if (shipped != 0) {
    PrintStatus(shipped);
    return;
  }
  const CString user = UserPath(fileName);
  if (user.IsEmpty()) return;
  Load(user);
  // Settings are built many times in every command: the user's copy is written only when it would change.
  UI_StringArray held, merged;
  GetLines(merged);
  if (ReadLines(user, held) && SameLines(held, merged)) return;
  UI_Path folder(user);
  folder.Normalize();
  zcwinCreateDirectories(folder.GetDirectory());
  const int saved = Save(user);
  if (saved != 0) PrintStatus(saved);
}
