// SettingsFileFuzz.cpp: libFuzzer target for the settings files the user may edit: any bytes as the user's
// copy must merge over the shipped settings, and the copy written back must read back to the same keys.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz/ModuleFuzzFolder.h"

namespace {

template <class Settings>
CStringArray MergedLines() {
  fuzz_folder::ForgetSettings();
  Settings settings;
  CStringArray lines;
  settings.GetLines(lines);
  return lines;
}

// The first line where the two differ, printed; true when there is none.
bool Same(const CStringArray& a, const CStringArray& b) {
  for (INT_PTR i = 0; i < a.GetSize() || i < b.GetSize(); ++i) {
    const CString left = i < a.GetSize() ? a[i] : CString(L"(none)");
    const CString right = i < b.GetSize() ? b[i] : CString(L"(none)");
    if (left == right) continue;
    std::fprintf(stderr, "line %d: \"%ls\" then \"%ls\"\n", static_cast<int>(i + 1), left.GetString(), right.GetString());
    return false;
  }
  return true;
}

template <class Settings>
void Check(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path user = fuzz_folder::Root() / "appdata" / "Config" / Settings::kFileName;
  fuzz_folder::WriteBytes(user, data, size);
  const CStringArray merged = MergedLines<Settings>();
  // Every typed reading of every value answers.
  Settings settings;
  for (const CString& line : merged) {
    const CString key = line.Left(line.Find(settings.GetSeparator()));
    (void)settings.GetInt(key);
    (void)settings.GetReal(key);
    (void)settings.GetBool(key);
  }
  if (!Same(merged, MergedLines<Settings>())) {
    std::fprintf(stderr, "the user's copy written back reads back different\n");
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_folder::SetUp();
  Check<Kroja_Settings>(data, size);
  Check<Plot_Settings>(data, size);
  return 0;
}
