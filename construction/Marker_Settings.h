// Marker_Settings.h: the module-wide size and symbol source of the notch, hole and special-point markers
// (read once, then kept as the user last chose them), and the check of a symbol drawing before it is used.
#pragma once

#include "host/win/CString.h"

class Kroja_SpecialPoint;

struct Marker_Setting {
  // A size below this has not been read yet.
  static constexpr double kUnread = 0.00001;

  // Reads the size from its setting and makes the source the folder under the install folder's
  // Templates, when they have not been read yet.
  void ReadIfNeeded();
  // After the selector's OK: its number, and its drawing when one was chosen.
  void Choose(double chosenSize, const CString& chosenSource);

  const wchar_t* sizeKey;
  const wchar_t* templateName;  // a folder (or drawing) in the install folder's Templates
  double size = 0;
  CString source;
};

Marker_Setting& NotchMarker();
Marker_Setting& HoleMarker();
Marker_Setting& SpecialPointMarker();
// Every marker unread again (module unload, tests that change the settings).
void ForgetMarkerSettings();

// The drawing a source stands for: a folder's first drawing in the browser's order, else the source.
CString SymbolDrawingOf(const CString& source);
// Finds or loads the symbol's block: 0, or the failure printed with the file named (missing, or damaged
// and no drawing) and its status answered.
int EnsureSymbolBlock(const Kroja_SpecialPoint& symbol);
