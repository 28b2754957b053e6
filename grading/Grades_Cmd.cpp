// Grades_Cmd.cpp: everything happens in the dialog.
#include "grading/Grades_Cmd.h"

#include "grading/Kroja_SizePoints_dlg.h"

void Grades_Cmd::Execute() { Kroja_SizePoints_dlg().DoModal(); }
