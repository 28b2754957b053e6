// ZcEdInput.h: the host's prompts — points, corners, distances, angles, numbers, strings, keywords —
// answering RTNORM, RTNONE (Enter), RTCAN (Escape or no more input), RTKWORD (a keyword; read it with
// zcedGetInput) or RTERROR. zcedInitGet before a call sets its flags and keywords.
#pragma once

#include <cstddef>
#include <string>

#include "host/ed/ZcEdKeywords.h"
#include "host/rx/ZcResBuf.h"

// `base` may be null; a given base point is what "@" answers and distance answers are measured from.
int zcedGetPoint(const ads_point base, const wchar_t* prompt, ads_point result);
int zcedGetCorner(const ads_point base, const wchar_t* prompt, ads_point result);
// A number, or a point whose distance from `base` is taken (without a base, two points are asked).
int zcedGetDist(const ads_point base, const wchar_t* prompt, ads_real* result);
// Degrees typed, radians answered; or a point whose direction from `base` is taken.
int zcedGetAngle(const ads_point base, const wchar_t* prompt, ads_real* result);
int zcedGetOrient(const ads_point base, const wchar_t* prompt, ads_real* result);
int zcedGetReal(const wchar_t* prompt, ads_real* result);
int zcedGetInt(const wchar_t* prompt, int* result);
// A text answer. Without `allowSpaces` a blank ends the answer (the rest is the next answer).
// Answers longer than `length` - 1 are cut. Enter on an empty line answers RTNORM with "".
int zcedGetString(int allowSpaces, const wchar_t* prompt, wchar_t* result, size_t length);
int zcedGetString(int allowSpaces, const wchar_t* prompt, std::wstring& result);
// One of the keywords of zcedInitGet, answered in its global form when globals were given.
int zcedGetKword(const wchar_t* prompt, wchar_t* result, size_t length);
int zcedGetKword(const wchar_t* prompt, std::wstring& result);
// The keyword (or, with RSG_OTHER, the raw text) of the last input call that answered RTKWORD.
int zcedGetInput(wchar_t* result, size_t length);
int zcedGetInput(std::wstring& result);

// The host's record of the last answer given as text (used by zcedGetInput and the selection prompts).
void zcedSetLastInput(const std::wstring& text);
