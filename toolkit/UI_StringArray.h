// UI_StringArray.h: the list of strings passed between module operations, and the string-array helpers
// (split, last, search, append to all) the settings and size readers are built on.
#pragma once

#include "host/win/CStringArray.h"

// A plain string array; the name marks it as the module's list type.
class UI_StringArray : public CStringArray {};

// Without separators: appends the whole text (the array is kept). Otherwise clears the array and appends
// the tokens between runs of separator characters (no empty tokens from the separators themselves); with
// trim, each token loses tabs, new lines and spaces on both sides (a token of blanks becomes empty).
void Split(const CString& text, const CString& separators, bool trim, CStringArray& out);
// The last element, or the empty string.
CString Last(const CStringArray& items);
// The first index holding exactly the text (case-sensitive), or -1.
int IndexOf(const CStringArray& items, const CString& text);
void AppendToAll(CStringArray& items, const CString& text);
