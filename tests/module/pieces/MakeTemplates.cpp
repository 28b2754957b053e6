// MakeTemplates.cpp: writes the template drawings of the install folder (run by hand when they change:
// kroja_make_templates <install>/Templates).
#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/module/pieces/DescriptionTemplates.h"
#include "tests/module/pieces/GradePointTemplate.h"
#include "tests/module/pieces/MarkerTemplates.h"

// Writes the template drawings into the folder given as the only argument, one writer call for
// each file, and hands each status to `report`. A writer that returns an error does not end the
// run, so one run names all the drawings that were refused. The exit status is 0 when all were
// written, 1 when at least one was not, and 2 when the number of arguments is wrong.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: kroja_make_templates FOLDER\n");
    return 2;
  }
  const std::string folder = argv[1];
  const std::wstring base(folder.begin(), folder.end());
  int failures = 0;
  // Holds the counter by reference, so the failures counted here decide the exit status at the
  // end.
  auto report = [&failures](const char* name, Zcad::ErrorStatus es) {
    if (es == Zcad::eOk) return;
    std::fprintf(stderr, "%s not written: status %d\n", name, static_cast<int>(es));
    ++failures;
  };
  report("GradePoint.dxf", WriteGradePointTemplate((base + L"/GradePoint.dxf").c_str()));
  report("PartDescription.dxf", WritePartDescriptionTemplate((base + L"/PartDescription.dxf").c_str()));
  report("FormDescription.dxf", WriteFormDescriptionTemplate((base + L"/FormDescription.dxf").c_str()));
  report("LayoutDescription.dxf", WriteLayoutDescriptionTemplate((base + L"/LayoutDescription.dxf").c_str()));
  report("PartSetHeader.dxf", WritePartSetHeaderTemplate((base + L"/PartSetHeader.dxf").c_str()));
  // The marker symbols: the notch, hole and special-point folders that the drawing selector opens on.
  for (const char* sub : {"Notch", "Holes", "Special points"}) std::filesystem::create_directories(folder + "/" + sub);
  // These five go into the subfolders that the loop has just made, so they have to stay after it.
  report("Notch/NotchSlit.dxf", WriteSlitNotchTemplate((base + L"/Notch/NotchSlit.dxf").c_str()));
  report("Notch/NotchT.dxf", WriteTNotchTemplate((base + L"/Notch/NotchT.dxf").c_str()));
  report("Notch/NotchV.dxf", WriteVNotchTemplate((base + L"/Notch/NotchV.dxf").c_str()));
  report("Holes/Hole.dxf", WriteHoleTemplate((base + L"/Holes/Hole.dxf").c_str()));
  report("Special points/SpecialPoint.dxf", WriteSpecialPointTemplate((base + L"/Special points/SpecialPoint.dxf").c_str()));
  report("Dart.dxf", WriteDartTemplate((base + L"/Dart.dxf").c_str()));
  return failures == 0 ? 0 : 1;
}
