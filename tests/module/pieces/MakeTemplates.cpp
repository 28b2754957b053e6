// MakeTemplates.cpp: writes the template drawings of the install folder (run by hand when they change:
// kroja_make_templates <install>/Templates).
#include <cstdio>
#include <string>

#include "tests/module/pieces/GradePointTemplate.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: kroja_make_templates FOLDER\n");
    return 2;
  }
  const std::string folder = argv[1];
  const std::wstring path = std::wstring(folder.begin(), folder.end()) + L"/GradePoint.dxf";
  const Zcad::ErrorStatus es = WriteGradePointTemplate(path.c_str());
  if (es != Zcad::eOk) std::fprintf(stderr, "GradePoint.dxf not written: status %d\n", static_cast<int>(es));
  return es == Zcad::eOk ? 0 : 1;
}
