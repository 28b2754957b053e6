// ZcDbDxfFile.h: drawing files on disk: reading a whole file into memory, and saving through a temporary
// file beside the target that is renamed over it, so a failed save leaves the old file as it was.
#pragma once

#include <string>
#include <string_view>

#include "host/rx/ZcadErrorStatus.h"

// The bytes of `path`; eFileNotFound / eFileAccessErr with a message naming the file and the reason.
Zcad::ErrorStatus zcdbDxfReadFileText(const std::wstring& path, std::string& text, std::wstring& error);
// Writes `text` to a temporary file in the target's folder, flushes it to disk and renames it over `path`.
// On failure the temporary file is removed, the old file is untouched, and `error` says why.
Zcad::ErrorStatus zcdbDxfWriteFileAtomically(const std::wstring& path, std::string_view text,
                                             std::wstring& error);
