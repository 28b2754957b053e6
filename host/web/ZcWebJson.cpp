// ZcWebJson.cpp: shortest round-trip numbers (to_chars) and JSON string escapes.
#include "host/web/ZcWebJson.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "host/win/CString.h"

// Formats doubles and texts straight onto the end of the caller's string; placing commas is left
// to the callers. Coordinates are rounded to four decimals, and huge ones fall back to the
// shortest form that reads back as the same double. NaN and infinity become 0 because JSON has no
// spelling for them. Wide texts pass through UTF-8 to the narrow overload, which adds the quotes
// and escapes.
void zcwebAppendNumber(std::string& out, double value) {
  if (!std::isfinite(value)) value = 0;
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, ec == std::errc() ? end : buffer);
}

void zcwebAppendCoordinate(std::string& out, double value) {
  if (!std::isfinite(value) || std::fabs(value) >= 1e15) return zcwebAppendNumber(out, value);
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 4);
  if (ec != std::errc()) return zcwebAppendNumber(out, value);
  while (end > buffer && end[-1] == '0') --end;  // 12.5000 -> 12.5, 3.0000 -> 3
  if (end > buffer && end[-1] == '.') --end;
  // -0.00001 is rounded to "-0.0000" and stripped to "-0" by the steps above.
  if (end - buffer == 2 && buffer[0] == '-' && buffer[1] == '0')
    buffer[0] = '0', end = buffer + 1;  // no "-0"
  out.append(buffer, end);
}

void zcwebAppendString(std::string& out, std::string_view utf8) {
  out += '"';
  for (char c : utf8) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (u < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", u);
      out += escaped;
    } else {
      out += c;
    }
  }
  out += '"';
}

void zcwebAppendString(std::string& out, std::wstring_view text) {
  zcwebAppendString(out, zcwinToUtf8(text));
}
