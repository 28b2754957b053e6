// ZcEdKeywords.h: zcedInitGet — the flags and keywords that govern the next input call — and keyword
// matching: a keyword is taken whole, by its capital letters, or by an unambiguous beginning at least as long.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// zcedInitGet flags.
constexpr int RSG_NONULL = 1;   // Enter on an empty input is refused and asked again
constexpr int RSG_NOZERO = 2;
constexpr int RSG_NONEG = 4;
constexpr int RSG_NOLIM = 8;
constexpr int RSG_GETZ = 16;
constexpr int RSG_DASH = 32;
constexpr int RSG_2D = 64;      // distances in the XY plane
constexpr int RSG_OTHER = 128;  // any other text is taken as typed (answered as a keyword)

// Sets flags and keywords for the next zcedGet... call only ("Yes No" or local names, then "_" and the
// global names: "Tak Nie _Yes No"). Always RTNORM.
int zcedInitGet(int flags, const wchar_t* keywords);

class ZcEdKeywordList {
 public:
  ZcEdKeywordList() = default;
  explicit ZcEdKeywordList(std::wstring_view keywordText);
  bool empty() const { return local_.empty(); }
  // The keyword that `input` names; a global name answers its global form. False when none matches.
  bool match(std::wstring_view input, std::wstring& keyword) const;

 private:
  static bool matchIn(const std::vector<std::wstring>& words, std::wstring_view input, size_t& index);
  std::vector<std::wstring> local_;
  std::vector<std::wstring> global_;  // same length as local_ when given
};

struct ZcEdInitGetState {
  int flags = 0;
  ZcEdKeywordList keywords;
};

// The settings of the last zcedInitGet, cleared for the call after (every input call takes them once).
ZcEdInitGetState zcedTakeInitGet();
