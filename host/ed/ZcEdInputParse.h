// ZcEdInputParse.h: how typed answers read as numbers, points, angles and entity handles.
// Points: "x,y", "x,y,z", "@dx,dy[,dz]" (relative to the last point), "[@]dist<angle" (polar, degrees).
#pragma once

#include <string>
#include <string_view>

#include "host/rx/ZcResBuf.h"

// A whole answer as a real ("1.5", "-2", "3e2"); surrounding blanks allowed, nothing else.
bool zcedParseReal(std::wstring_view text, double& value);
// A whole answer as an integer in the 16-bit range the host's integer input allows.
bool zcedParseInt(std::wstring_view text, int& value);
// A point answer; `last` is the point that "@" answers are relative to. A 2D answer takes z from `last`
// only when relative; an absolute "x,y" has z 0.
bool zcedParsePoint(std::wstring_view text, const ads_point last, ads_point out);
// "#HANDLE" (hexadecimal digits after "#"): answers the handle text in upper case.
bool zcedParseHandle(std::wstring_view text, std::wstring& handle);
// Escape as typed on the command line and in scripts.
bool zcedIsCancel(std::wstring_view text);

std::wstring_view zcedTrim(std::wstring_view text);
// Numbers as the command line shows them: shortest form with up to 8 decimals ("10", "2.5", "-0.125").
std::wstring zcedFormatReal(double value);
std::wstring zcedFormatPoint(const ads_point p);  // "x,y,z"
