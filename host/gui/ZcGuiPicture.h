// ZcGuiPicture.h: a picture of a window (a dialog with all its controls) as a PNG file, drawn with cairo,
// so that a person can look at a dialog and the docs can show it.
#pragma once

#include <string>

class CWnd;

#include <vector>

// Answers false with the reason when the file cannot be written.
bool ZcGuiRenderToPng(CWnd& window, const std::wstring& path, std::wstring& error);
// The same picture as PNG bytes, for a window shown elsewhere (the browser page draws owner-drawn controls
// from it); false when it cannot be encoded.
bool ZcGuiRenderToPngData(CWnd& window, std::vector<unsigned char>& png);
