// ZcGuiPicture.h: a picture of a window (a dialog with all its controls) as a PNG file, drawn with cairo,
// so that a person can look at a dialog and the docs can show it.
#pragma once

#include <string>

class CWnd;

// Answers false with the reason when the file cannot be written.
bool ZcGuiRenderToPng(CWnd& window, const std::wstring& path, std::wstring& error);
