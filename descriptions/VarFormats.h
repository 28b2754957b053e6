// VarFormats.h: numbers as description variables show them — whole numbers, reals and percentages in the
// formats the construction settings give.
#pragma once

#include "host/win/CString.h"

CString FormatVarInteger(int value);
// The real in the "VarDoubleFormat" setting.
CString FormatVarReal(double value);
// The real times 100 in the "VarPercentageFormat" setting.
CString FormatVarPercent(double value);
// Whether the text is a printf format that takes exactly one real (other text and "%%" around it), so a
// setting can never make the formatting read an argument it was not given.
bool IsSingleRealFormat(const CString& format);
