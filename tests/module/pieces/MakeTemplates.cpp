// MakeTemplates.cpp: writes the template drawings of the install folder (run by hand when they change:
// kroja_make_templates <install>/Templates).
#include <cstdio>
#include <string>

#include "tests/module/pieces/DescriptionTemplates.h"
#include "tests/module/pieces/GradePointTemplate.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: kroja_make_templates FOLDER\n");
    return 2;
  }
  const std::string folder = argv[1];
  const std::wstring base(folder.begin(), folder.end());
  int failures = 0;
  auto report = [&failures](const char* name, Zcad::ErrorStatus es) {
    if (es == Zcad::eOk) return;
    std::fprintf(stderr, "%s not written: status %d\n", name, static_cast<int>(es));
    ++failures;
  };
  report("GradePoint.dxf", WriteGradePointTemplate((base + L"/GradePoint.dxf").c_str()));
  report("PartDescription.dxf", WritePartDescriptionTemplate((base + L"/PartDescription.dxf").c_str()));
  report("PartSetHeader.dxf", WritePartSetHeaderTemplate((base + L"/PartSetHeader.dxf").c_str()));
  return failures == 0 ? 0 : 1;
}
