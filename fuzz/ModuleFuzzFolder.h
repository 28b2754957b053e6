// ModuleFuzzFolder.h: the scratch folders a fuzz entry of the module's readers works in — an install folder
// with the shipped settings, a user folder, the host's environment pointing at them, the command line
// silenced — and the one file each input is written to before its reader opens it.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "construction/Kroja_Settings.h"
#include "grading/Kroja_Sizes_Sorters.h"
#include "host/ed/ZcEdConsole.h"
#include "host/ed/ZcEdEnv.h"
#include "plot/Plot_Settings.h"
#include "toolkit/ModuleFolders.h"

namespace fuzz_folder {

class Silence : public ZcEdOutputSink {
 public:
  void write(std::wstring_view) override {}
};

inline const std::filesystem::path& Root() {
  static const std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("kroja-fuzz-" + std::to_string(::getpid()));
  return root;
}

inline void WriteBytes(const std::filesystem::path& path, const std::uint8_t* data, std::size_t size) {
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                 static_cast<std::streamsize>(size));
}

// The settings forgotten, so that the next reader loads the files again.
inline void ForgetSettings() {
  ForgetModuleFolders();
  Kroja_Settings::ReleaseTable();
  Plot_Settings::ReleaseTable();
  Kroja_Sizes_Sorters::Release();
}

// Once per process: the folders made afresh from the repository's shipped Config, the environment set, and
// the current folder the scratch folder (so that relative paths in inputs stay inside it); gone at exit.
inline void SetUp() {
  namespace fs = std::filesystem;
  static bool done = false;
  if (done) return;
  done = true;
  fs::remove_all(Root());
  fs::create_directories(Root() / "appdata" / "Config");
  fs::create_directories(Root() / "install");
  fs::copy(fs::path(KROJA_SOURCE_DIR) / "install" / "Config", Root() / "install" / "Config",
           fs::copy_options::recursive);
  fs::current_path(Root());
  std::atexit([] {
    std::error_code ec;
    std::filesystem::remove_all(Root(), ec);
  });
  zcedSetEnvFile(L"");
  zcedClearEnv();
  for (const wchar_t* name : {L"Kroja_Construction_Path", L"Kroja_Plot_Path"})
    zcedSetEnv(name, (Root() / "install").wstring().c_str());
  for (const wchar_t* name : {L"Kroja_Construction_AppdataPath", L"Kroja_Plot_AppdataPath"})
    zcedSetEnv(name, (Root() / "appdata").wstring().c_str());
  static Silence silence;
  zcedSetOutputSink(&silence);
  ForgetSettings();
}

}  // namespace fuzz_folder
