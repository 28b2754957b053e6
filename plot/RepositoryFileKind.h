// RepositoryFileKind.h: which of the two layout file kinds a file name says it is — a repository file
// (the wanted pieces) or a layout size file (width and length only) — by the extensions of the settings.
#pragma once

#include "host/win/CString.h"

// The name ends in the layout size file's extension (and that is not the repository's too).
bool IsLayoutSizeFile(const CString& path);
// The name ends in the repository file's extension (and that is not the layout size file's too).
bool IsRepositoryFile(const CString& path);
