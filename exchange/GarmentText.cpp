// GarmentText.cpp: ASCII folding, key splitting, units and numbers of the exchange files.
#include "exchange/GarmentText.h"

#include <cctype>
#include <cmath>
#include <cstdio>

namespace {

// The Polish letters folded to their bases; anything else outside ASCII becomes "_".
char FoldLetter(unsigned code) {
  switch (code) {
    case 0x104: return 'A'; case 0x105: return 'a'; case 0x106: return 'C'; case 0x107: return 'c';
    case 0x118: return 'E'; case 0x119: return 'e'; case 0x141: return 'L'; case 0x142: return 'l';
    case 0x143: return 'N'; case 0x144: return 'n'; case 0xD3: return 'O'; case 0xF3: return 'o';
    case 0x15A: return 'S'; case 0x15B: return 's'; case 0x179: return 'Z'; case 0x17A: return 'z';
    case 0x17B: return 'Z'; case 0x17C: return 'z';
    default: return '_';
  }
}

}  // namespace

// Each UTF-8 sequence yields exactly one output character. For example, the bytes C5 81 decode as
// (0x05 << 6) | 0x01 = 0x141, which FoldLetter turns into "L".
std::string AsciiText(const std::string& utf8) {
  std::string out;
  for (size_t i = 0; i < utf8.size();) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    if (c < 0x80) {
      out += (c < 0x20 || c == 0x7F) ? '_' : static_cast<char>(c);
      ++i;
      continue;
    }
    // A stray continuation byte (0x80 to 0xBF) counts as a sequence of its own; its code stays
    // below 0x40, so it comes out as "_".
    int extra = (c >= 0xF0) ? 3 : (c >= 0xE0) ? 2 : (c >= 0xC0) ? 1 : 0;
    unsigned code = c & (0x3F >> extra);
    size_t j = i + 1;
    // The bound on j ends a sequence that the text cuts short.
    for (int k = 0; k < extra && j < utf8.size(); ++k, ++j) code = (code << 6) | (static_cast<unsigned char>(utf8[j]) & 0x3F);
    out += FoldLetter(code);
    i = j;
  }
  return out;
}

std::string Trimmed(const std::string& text) {
  size_t b = 0, e = text.size();
  while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
  return text.substr(b, e - b);
}

bool SplitKey(const std::string& text, std::string& lowerKey, std::string& value) {
  const size_t colon = text.find(':');
  // Without a colon both outputs keep their old contents. Later colons stay in the value, so
  // "Time: 10:30" gives "time" and "10:30".
  if (colon == std::string::npos) return false;
  lowerKey = Trimmed(text.substr(0, colon));
  for (char& c : lowerKey) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  value = Trimmed(text.substr(colon + 1));
  return true;
}

bool ParseUnits(const std::string& word, GarmentUnits& units) {
  std::string w = Trimmed(word);
  for (char& c : w) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // An unknown word leaves units untouched, so a default set by the caller survives.
  if (w == "METRIC") units = GarmentUnits::Metric;
  else if (w == "ENGLISH") units = GarmentUnits::English;
  else return false;
  return true;
}

std::string Number(double value) {
  char buf[48];
  const double rounded = std::round(value * 10000.0) / 10000.0;
  // Rounding -0.00003 gives -0.0, which compares equal to 0.0 and is swapped for plain zero;
  // otherwise the text would read "-0.0000".
  std::snprintf(buf, sizeof buf, "%.4f", rounded == 0.0 ? 0.0 : rounded);
  return buf;
}
