// NumberText.h: numbers to text and back as the settings files write them — "%i", "%0.Nf", and the
// numeric-text rule (a text starting with a digit, ".", "," or "-"; "," taken as the decimal point).
#pragma once

#include "host/win/CString.h"

CString IntToString(int value);
// The value with the given number of decimals and a point as decimal separator ("%0.2f" for two).
CString FormatReal(int decimals, double value);
// True for the empty text and for a text whose first character is one of "0123456789.,-".
bool IsNumericText(const CString& text);
// Refuses (false, value untouched) a non-numeric text. Otherwise value is the leading decimal number
// of the text with every "," read as ".", 0 when there is none.
bool ParseReal(const CString& text, double& value);
// The leading integer of a numeric text (digits after an optional minus sign), 0 when there is none or the
// text is not numeric; values beyond 32 bits are held at the nearest limit.
int LeadingInt(const CString& text);
