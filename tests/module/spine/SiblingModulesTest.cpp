// SiblingModulesTest.cpp: the load step for the product's other module files in the install folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "host/rx/ZcRxDynamicLinker.h"
#include "module/SiblingModules.h"

namespace {

// Puts a working module, a text file posing as one and no file at all through LoadSiblingModule,
// and checks the result code, the loaded state and whether the linker printed anything. The cases
// run in order, since Base.zrx must be loaded by the third for the fourth to find it there.
TEST(SiblingModulesTest, LoadsWhatIsThereAndQuietlySkipsWhatIsNot) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("kroja-siblings-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  fs::copy_file(KROJA_SIBLING_PROBE, dir / "Base.zrx", fs::copy_options::overwrite_existing);
  std::ofstream(dir / "Kroja_Plot.zrx") << "not a module";
  std::wstring printed;
  ZcRxDynamicLinker* linker = zcrxDynamicLinker();
  linker->setPrinter([&printed](const std::wstring& text) { printed += text; });

  struct Case {
    const char* file;
    int result;
    bool loadedAfter;
    bool linkerSpeaks;
  } cases[] = {
      {"Kroja_Construction.zrx", 3, false, false},  // absent
      {"Kroja_Plot.zrx", 3, false, true},           // present, but no module: the linker says why
      {"Base.zrx", 0, true, true},
      {"Base.zrx", 0, true, false},                 // already loaded
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    printed.clear();
    const CString path((dir / c.file).wstring());
    EXPECT_EQ(LoadSiblingModule(linker, path), c.result);
    EXPECT_EQ(zcrxAppIsLoaded(path), c.loadedAfter);
    EXPECT_EQ(!printed.empty(), c.linkerSpeaks) << zcwinToUtf8(printed);
  }
  // Without a linker the result is 3 as well, even though the file exists and is loaded.
  EXPECT_EQ(LoadSiblingModule(nullptr, CString((dir / "Base.zrx").wstring())), 3);
  linker->unloadModule((dir / "Base.zrx").wstring().c_str(), /*printit=*/false);
  // The printer writes to a local string by reference, so it must be taken off before the test
  // returns.
  linker->setPrinter(nullptr);
  fs::remove_all(dir);
}

}  // namespace
