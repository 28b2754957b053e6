// Grade_Library_cmd.cpp: the drawing's table, in layer order, shown in the dialog; only its install
// button changes the drawing.
#include "grading/Grade_Library_cmd.h"

#include "grading/Kroja_Sizes_Rules_dlg.h"
#include "grading/Kroja_Sizes_ZW.h"

void Grade_Library_cmd::Execute() {
  Kroja_Sizes_ZW sizes;
  sizes.Load();
  Kroja_Sizes_Rules_dlg(sizes.sizes).DoModal();
}
