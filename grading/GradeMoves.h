// GradeMoves.h: the per-size moves of one grade point — placing its copies by displacements from the base
// copy in one undo step, and reading the displacements and steps back from where the copies lie.
#pragma once

#include <vector>

#include "grading/Kroja_Points_Gradable.h"
#include "host/ge/ZcGeVector3d.h"

class Kroja_Sizes_ZW;

// One size's row: the displacement of its copy from the base copy, each axis applied or left alone.
struct GradeMoveRow {
  CString size;
  bool applyX = true;
  bool applyY = true;
  double dx = 0;
  double dy = 0;
};

// Moves the copy of every row's size to the base copy's position plus the row's displacement, in row
// order, as one undo step (object snap and group selection off meanwhile). Without a base copy nothing
// moves (374). A size without a copy, or whose move fails, is skipped and named on the command line;
// the other sizes still move. Answers 0 or the first failing status.
int ApplyMoves(const Kroja_Points_Gradable& copies, const std::vector<GradeMoveRow>& rows);

// The displacement of the size's copy: its position minus the base copy's. False when either is missing.
bool DisplacementOf(const Kroja_Points_Gradable& copies, const CString& size, ZcGeVector3d& displacement);
// The step of the size at `index` of the table (in the order shown): its copy's position minus that of
// the neighbouring size on the base side (the next size before the base, the previous one after it);
// (0, 0) for the base size. False when a copy or the base size is missing.
bool StepOf(const Kroja_Points_Gradable& copies, const Kroja_Sizes_ZW& sizes, int index, ZcGeVector3d& step);
