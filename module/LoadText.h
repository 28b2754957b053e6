// LoadText.h: the module's user-visible texts, by number, from its string resources.
// A number without a text answers the empty string and says so on the command line.
#pragma once

#include "host/win/CString.h"

CString LoadText(unsigned number);
