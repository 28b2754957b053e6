// ZcWebJson.h: writing JSON text quickly for the page — numbers in their shortest exact form, wide texts
// as escaped UTF-8 — without building a document first (a full drawing is written in one pass).
#pragma once

#include <string>
#include <string_view>

void zcwebAppendNumber(std::string& out, double value);  // non-finite numbers are written as 0
// A coordinate for the screen: four decimals at most, trailing zeros left out.
void zcwebAppendCoordinate(std::string& out, double value);
void zcwebAppendString(std::string& out, std::wstring_view text);
void zcwebAppendString(std::string& out, std::string_view utf8);
