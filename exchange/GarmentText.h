// GarmentText.h: the texts of the exchange files — 7-bit ASCII as other systems read it, "Key: value"
// system texts split case-insensitively at the first colon, units words and numbers.
#pragma once

#include <string>

#include "exchange/GarmentStyle.h"

// The text in 7-bit ASCII: Polish letters without their marks, other letters and control characters as "_".
std::string AsciiText(const std::string& utf8);
std::string Trimmed(const std::string& text);
// "Piece Name: FRONT" gives "piece name" and "FRONT"; false without a colon.
bool SplitKey(const std::string& text, std::string& lowerKey, std::string& value);
// METRIC or ENGLISH, in any case.
bool ParseUnits(const std::string& word, GarmentUnits& units);
// Four decimals, no negative zero.
std::string Number(double value);
