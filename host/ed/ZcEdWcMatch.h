// ZcEdWcMatch.h: the host's wildcard patterns for names (selection filters): "*" any run, "?" one
// character, "#" a digit, "@" a letter, "." a character that is neither, "[...]" / "[~...]" a class,
// "~" at the start negates, "," separates alternatives, "`" takes the next character literally.
#pragma once

#include <string_view>

// Matching ignores case (names in drawings are compared that way).
bool zcedWcMatch(std::wstring_view text, std::wstring_view pattern);
