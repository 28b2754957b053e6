// ZcEdWcMatch.cpp: backtracking match of one alternative; alternatives split at unescaped commas.
#include "host/ed/ZcEdWcMatch.h"

#include <cwctype>
#include <string>
#include <vector>

namespace {

// Decides whether a text fits a wildcard pattern, ignoring case. The pattern is first split into
// alternatives, each of which may be negated by a leading "~", and the first one that agrees ends
// the search. An alternative is walked character by character against the whole text, with
// recursion only at "*".
wchar_t up(wchar_t c) { return static_cast<wchar_t>(std::towupper(c)); }

// Matches a class at p (just after "["); advances p past "]". False for an unclosed class.
bool classMatch(std::wstring_view pat, size_t& p, wchar_t c, bool& ok) {
  bool negate = p < pat.size() && pat[p] == L'~';
  if (negate) ++p;
  bool hit = false;
  size_t start = p;
  // A "]" in first place is an ordinary member, so "[]a]" holds "]" and "a".
  while (p < pat.size() && (pat[p] != L']' || p == start)) {
    wchar_t lo = up(pat[p]);
    // A "-" makes a range only with an end after it; in "[a-]" it stands for itself.
    if (p + 2 < pat.size() && pat[p + 1] == L'-' && pat[p + 2] != L']') {
      wchar_t hi = up(pat[p + 2]);
      if (up(c) >= lo && up(c) <= hi) hit = true;
      p += 3;
    } else {
      if (up(c) == lo) hit = true;
      ++p;
    }
  }
  if (p >= pat.size()) return false;
  ++p;  // past "]"
  ok = hit != negate;
  return true;
}

bool matchOne(std::wstring_view s, size_t i, std::wstring_view pat, size_t p) {
  while (p < pat.size()) {
    wchar_t pc = pat[p];
    if (pc == L'*') {
      while (p < pat.size() && pat[p] == L'*') ++p;
      if (p == pat.size()) return true;
      // Tries each length for the star, the empty one included. With "A*1" on "A11", k = 1 matches
      // the first 1 but leaves text over, and k = 2 succeeds.
      for (size_t k = i; k <= s.size(); ++k)
        if (matchOne(s, k, pat, p)) return true;
      return false;
    }
    if (i >= s.size()) return false;
    wchar_t c = s[i];
    bool ok = false;
    switch (pc) {
      case L'?': ok = true; ++p; break;
      case L'#': ok = std::iswdigit(c); ++p; break;
      case L'@': ok = std::iswalpha(c); ++p; break;
      case L'.': ok = !std::iswalnum(c); ++p; break;
      case L'[': ++p; if (!classMatch(pat, p, c, ok)) return false; break;
      case L'`':
        if (p + 1 >= pat.size()) return false;
        ok = up(c) == up(pat[p + 1]);
        p += 2;
        break;
      default: ok = up(c) == up(pc); ++p; break;
    }
    if (!ok) return false;
    ++i;
  }
  return i == s.size();
}

std::vector<std::wstring> alternatives(std::wstring_view pattern) {
  std::vector<std::wstring> out(1);
  for (size_t i = 0; i < pattern.size(); ++i) {
    // The backquote is kept with its character because matchOne interprets it later: "A`,B,C"
    // splits into "A`,B" and "C".
    if (pattern[i] == L'`' && i + 1 < pattern.size()) {
      out.back() += pattern[i];
      out.back() += pattern[++i];
    } else if (pattern[i] == L',') {
      out.emplace_back();
    } else {
      out.back() += pattern[i];
    }
  }
  return out;
}

}  // namespace

bool zcedWcMatch(std::wstring_view text, std::wstring_view pattern) {
  for (const std::wstring& alt : alternatives(pattern)) {
    std::wstring_view a = alt;
    bool negate = !a.empty() && a[0] == L'~';
    if (negate) a.remove_prefix(1);
    if (matchOne(text, 0, a, 0) != negate) return true;
  }
  return false;
}
