// ExchangeFiles.h: what the exchange commands share — the file dialog, whole files read and written
// (a new file renamed over the old one), the selection of pieces and the texts by number.
#pragma once

#include <string>
#include <vector>

#include "host/db/ZcDbObjectId.h"
#include "host/win/CString.h"

// The module's own text of that number (its string tables), empty with a note when it has none.
CString PlotText(unsigned number);

// A path from the file dialog (open: the file must exist); false when the user cancels.
bool AskPath(bool open, const wchar_t* extension, unsigned filterName, unsigned title, CString& path);

bool ReadWholeFile(const CString& path, std::string& text);
bool WriteWholeFile(const CString& path, const std::string& text);

// The path with its extension replaced.
CString WithExtension(const CString& path, const wchar_t* extension);
// The file's name without folder and extension.
CString FileTitle(const CString& path);

// Asks for a selection after the prompt: false on Escape; an empty `ids` for Enter.
bool SelectOrAll(unsigned prompt, ZcDbObjectIdArray& ids);
// The names of the pieces the entities belong to, each once.
std::vector<CString> PiecesOf(const ZcDbObjectIdArray& ids);
