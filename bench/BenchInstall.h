// BenchInstall.h: a private install folder for a benchmark run — construction settings, the grade-point
// template, the module's folders published, the host's commands registered — made once per process.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "construction/Kroja_Settings.h"
#include "host/ed/ZcEdEnv.h"
#include "host/ed/ZcEdHostCommands.h"
#include "tests/module/pieces/GradePointTemplate.h"
#include "toolkit/ModuleFolders.h"

// The folder's root (its "install" and "appdata" folders below it); extraSettings are further
// "key=value\n" lines of Construction.ini, markSize the grade-point mark's size.
inline std::filesystem::path BenchInstall(const std::string& name, const std::string& extraSettings = {},
                                          double markSize = 10.0) {
  namespace fs = std::filesystem;
  static fs::path root;
  if (!root.empty()) return root;
  root = fs::temp_directory_path() / ("kroja-bench-" + name + "-" + std::to_string(::getpid()));
  fs::create_directories(root / "install" / "Config");
  fs::create_directories(root / "install" / "Templates");
  fs::create_directories(root / "appdata" / "Config");
  std::ofstream(root / "install" / "Config" / "Construction.ini")
      << "GradePoint=Templates\\GradePoint.dxf\nGradePointNumber=NR\nSizeDefaultColor=7\n" << extraSettings;
  WriteGradePointTemplate((root / "install" / "Templates" / "GradePoint.dxf").wstring().c_str(), L"NR", markSize);
  zcedSetEnvFile(L"");
  zcedSetEnv(L"Kroja_Construction_Path", (root / "install").wstring().c_str());
  zcedSetEnv(L"Kroja_Construction_AppdataPath", (root / "appdata").wstring().c_str());
  ForgetModuleFolders();
  Kroja_Settings::ReleaseTable();
  zcedRegisterHostCommands();
  return root;
}
