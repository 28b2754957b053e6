// ZcEdColorDialog.cpp: the colour dialog as a printed line and an answered index.
#include "host/gui/ZcEdColorDialog.h"

#include <cwchar>
#include <string>

#include "host/gui/ZcGuiPrompt.h"
#include "host/ed/ZcEdInputRequest.h"

namespace {
// Asks for a colour index on the text prompt until the answer is usable, empty or missing. The
// caller's colour is written only after a valid answer, so an empty line or a cancelled prompt
// leaves the preset as it was.
std::wstring NameOf(int index) {
  if (index == 0) return L"ByBlock";
  if (index == 256) return L"ByLayer";
  return std::to_wstring(index);
}
}  // namespace

BOOL zcedSetColorDialog(int& color, BOOL allowMetaColor, int currentLayerColor) {
  ZcGuiPrint(L"\n[Select Color] current " + NameOf(color) + L", layer colour " + std::to_wstring(currentLayerColor) +
             L"\n");
  const std::wstring range = allowMetaColor ? L"0-256, ByLayer, ByBlock" : L"1-255";
  ZcEdInputRequestScope asking(ZcEdInputKind::kText);
  for (;;) {
    std::wstring line;
    if (ZcGuiReadAnswer(L"Colour index (" + range + L"): ", line) != ZcGuiAnswer::kLine) return FALSE;
    if (line.empty()) return TRUE;
    const std::wstring word = ZcGuiLower(line);
    int chosen = -1;
    if (allowMetaColor && word == L"bylayer") chosen = 256;
    else if (allowMetaColor && word == L"byblock") chosen = 0;
    else {
      wchar_t* end = nullptr;
      const long value = std::wcstol(line.c_str(), &end, 10);
      if (end && *end == L'\0') chosen = static_cast<int>(value);
    }
    // Text that is not wholly a number leaves chosen at -1, which fails both ranges. With meta
    // colours off, "0", "256" and "bylayer" are refused and the loop asks again, while "255"
    // passes.
    const bool valid = allowMetaColor ? chosen >= 0 && chosen <= 256 : chosen >= 1 && chosen <= 255;
    if (valid) {
      color = chosen;
      return TRUE;
    }
    ZcGuiPrint(L"Not a colour index: " + line + L"\n");
  }
}
