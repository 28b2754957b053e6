// KrojaArcCalculator.cpp: the opposite of an arc's middle.
#include "grading/KrojaArcCalculator.h"

double KrojaArcCalculator::MiddleAngle() { return ArcCalculator::MiddleAngle() + 3.141592653589793; }
