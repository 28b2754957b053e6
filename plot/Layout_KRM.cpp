// Layout_KRM.cpp: the repository file — the header, then one line per wanted piece, its fields joined by
// ";" — and the check that every field read back is one the repository can use.
#include <cmath>
#include <set>

#include "plot/Kroja_Part_Reader.h"
#include "plot/Layout_saver.h"
#include "plot/Plot_Settings.h"
#include "plot/PlotTexts.h"
#include "toolkit/ConfigTable.h"
#include "toolkit/NumberText.h"

namespace {

constexpr wchar_t kFieldSeparator = L';';
constexpr int kMaxQuantity = 100000;
constexpr double kMaxRotation = 36000;

bool HasControlCharacter(const CString& text) {
  for (int i = 0; i < text.GetLength(); ++i)
    if (text[i] < 32) return true;
  return false;
}

// A piece or size name becomes part of a block name: no separators of names or paths in it.
bool IsPlainName(const CString& name) {
  return !name.IsEmpty() && name.FindOneOf(L"|\\/") < 0 && !HasControlCharacter(name);
}

// A text the format cannot hold: the field separator or a line break would cut the line.
bool FitsInField(const CString& text) {
  return text.Find(kFieldSeparator) < 0 && !HasControlCharacter(text);
}

}  // namespace

const Layout_saver::Messages& Layout_KRM::RepositoryTexts() {
  static constexpr Messages texts{kTextRepositoryUnreadable, kTextRepositoryRefusedAt, kTextRepositoryTooLarge,
                                  kTextRepositoryNotWritten, kTextRepositoryNotSaved, kTextRepositoryModelUnreadable};
  return texts;
}

void Layout_KRM::SetUp() {
  Layout_saver::SetUp();
  extension = GetPlotSetting(L"WarehouseFileExtension");
  filter = GetPlotSetting(L"WarehouseExtensionFilter");
}

CString Layout_KRM::EntryLine(const Layout_entry& entry) {
  const CString separator{CString(kFieldSeparator)};
  return entry.modelPath + separator + entry.piece.name + separator + entry.sizeName + separator +
         IntToString(entry.quantity) + separator + FormatReal(2, entry.rotation);
}

bool Layout_KRM::Save() {
  for (const Layout_entry& entry : entries) {
    for (const CString* field : {&entry.modelPath, &entry.piece.name, &entry.sizeName}) {
      if (FitsInField(*field)) continue;
      PlotMessage(Texts().notSaved, path.GetString(), field->GetString());
      return false;
    }
  }
  if (path.IsEmpty() && !AskForFile(/*open=*/false)) return false;
  lines.RemoveAll();
  AppendHeader();
  for (const Layout_entry& entry : entries) lines.Add(EntryLine(entry));
  return WriteFile();
}

bool Layout_KRM::ParseEntry(const CString& line, Layout_entry& entry) const {
  CString tokens[5];
  int count = 0;
  for (int start = 0; start >= 0 && count < 5;) {
    CString token = line.Tokenize(L";", start);
    if (start >= 0) tokens[count++] = token;
  }
  if (count < 3 || HasControlCharacter(tokens[0]) || !IsPlainName(tokens[1]) || !IsPlainName(tokens[2]))
    return false;
  entry.modelPath = tokens[0];
  entry.sizeName = tokens[2];
  entry.quantity = count > 3 && IsNumericText(tokens[3]) ? LeadingInt(tokens[3]) : 1;
  if (entry.quantity < 0 || entry.quantity > kMaxQuantity) return false;
  entry.rotation = 0;
  if (count > 4) ParseReal(tokens[4], entry.rotation);
  if (!std::isfinite(entry.rotation) || std::fabs(entry.rotation) > kMaxRotation) return false;
  entry.piece = Kroja_Part(tokens[1], Kroja_Part::kSingle, 1);
  return true;
}

int Layout_KRM::Load(const CString& filePath) {
  path = filePath;
  CStringArray read;
  if (const int status = ReadFile(filePath, read); status != 0) return status;
  double newWidth = width, newLength = length;
  if (const int status = ParseHeader(read, newWidth, newLength); status != 0) return status;
  std::vector<Layout_entry> loaded;
  for (INT_PTR i = 2; i < read.GetSize(); ++i) {
    Layout_entry entry;
    if (read[i].IsEmpty()) continue;
    if (!ParseEntry(read[i], entry)) {
      PlotMessage(Texts().refused, filePath.GetString(), static_cast<int>(i + 1));
      return kRefused;
    }
    loaded.push_back(entry);
  }
  std::set<CString, ConfigKeyLess> unreadable;
  for (Layout_entry& entry : loaded) {
    const CString name = entry.piece.name;
    if (Kroja_Part_Reader(entry.modelPath).Read(name, entry.piece) == 0) continue;
    // The name stays as the line gives it, as for a drawing without the piece's record: an empty one would
    // be saved as an empty field, which shifts the fields after it when the file is read again.
    entry.piece = Kroja_Part(name, Kroja_Part::kSingle, 1);
    if (unreadable.insert(entry.modelPath).second)
      PlotMessage(Texts().modelUnreadable, entry.modelPath.GetString(), filePath.GetString());
  }
  lines.Copy(read);
  width = newWidth;
  length = newLength;
  for (const Layout_entry& entry : loaded) Add(entry);
  return 0;
}
