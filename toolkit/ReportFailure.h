// ReportFailure.h: how the toolkit's wrappers tell the user that a host call failed — their own
// qualified name and the host's text for the status, on the command line.
#pragma once

// "\n" + where + " es: " + the status text. Nothing is printed for status 0.
void ReportFailure(const wchar_t* where, int status);
