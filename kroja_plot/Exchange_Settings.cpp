// Exchange_Settings.cpp: the shared table of the exchange settings, numbers with defaults, pens by layer.
#include "kroja_plot/Exchange_Settings.h"

#include <cstdlib>

#include "host/ed/ZcEdWcMatch.h"
#include "toolkit/ConfigTable.h"

namespace {

// One table behind all Exchange_Settings objects, created at first use; ReleaseTable empties it
// for all of them.
ConfigTable& Table() {
  static ConfigTable table;
  return table;
}

}  // namespace

Exchange_Settings::Exchange_Settings() {
  SetSeparator(L"=");
  LoadShippedAndUserCopy(kFileName);
}

CString Exchange_Settings::GetValue(const CString& key) { return ConfigTableValue(Table(), key); }
void Exchange_Settings::SetValue(const CString& key, const CString& value) { ConfigTableSet(Table(), key, value); }
void Exchange_Settings::GetLines(CStringArray& lines) { ConfigTableLines(Table(), separator, lines); }
void Exchange_Settings::ReleaseTable() { Table().clear(); }

double Exchange_Settings::Positive(const CString& key, double fallback) {
  const double v = GetReal(key);
  return v > 0 ? v : fallback;
}

int Exchange_Settings::PenOfLayer(const CString& layer) {
  const std::wstring pens = GetValue(L"HpglPens").str();
  size_t start = 0;
  // With "CUT*:2;*:1" layer CUT1 gets pen 2 and layer SEW gets 1; order matters, as a leading "*"
  // would hide what follows. After the last pair `start` is one past the length, which ends the
  // loop.
  while (start <= pens.size()) {
    size_t end = pens.find(L';', start);
    if (end == std::wstring::npos) end = pens.size();
    const std::wstring pair = pens.substr(start, end - start);
    // The last colon separates the pen, so the pattern itself may contain colons.
    const size_t colon = pair.rfind(L':');
    if (colon != std::wstring::npos && zcedWcMatch(layer.str(), pair.substr(0, colon))) {
      const int pen = std::wcstol(pair.c_str() + colon + 1, nullptr, 10);
      // A pen that is not a number reads as 0 and, like a negative one, is passed over in favour
      // of later pairs.
      if (pen > 0) return pen;
    }
    start = end + 1;
  }
  return 1;
}
