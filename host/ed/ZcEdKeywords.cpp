// ZcEdKeywords.cpp: the one-shot input settings and keyword matching.
#include "host/ed/ZcEdKeywords.h"

#include <cwctype>
#include <sstream>

namespace {

ZcEdInitGetState& pendingInitGet() {
  static ZcEdInitGetState state;
  return state;
}

std::wstring upper(std::wstring_view s) {
  std::wstring u(s);
  for (auto& c : u) c = static_cast<wchar_t>(std::towupper(c));
  return u;
}

// The letters a user may type for the keyword: its capitals, or the whole word when it has none or
// is all capitals.
std::wstring abbreviation(const std::wstring& word) {
  std::wstring caps;
  for (wchar_t c : word)
    if (std::iswupper(c) || std::iswdigit(c)) caps += c;
  if (caps.empty() || caps.size() == word.size()) return upper(word);
  return caps;
}

}  // namespace

int zcedInitGet(int flags, const wchar_t* keywords) {
  pendingInitGet().flags = flags;
  pendingInitGet().keywords = ZcEdKeywordList(keywords ? keywords : L"");
  return 5100;
}

ZcEdInitGetState zcedTakeInitGet() {
  ZcEdInitGetState state = std::move(pendingInitGet());
  pendingInitGet() = ZcEdInitGetState{};
  return state;
}

ZcEdKeywordList::ZcEdKeywordList(std::wstring_view keywordText) {
  std::wistringstream in{std::wstring(keywordText)};
  std::wstring word;
  bool globals = false;
  while (in >> word) {
    if (word[0] == L'_') {
      globals = true;
      word.erase(0, 1);
      if (word.empty()) continue;
    }
    (globals ? global_ : local_).push_back(word);
  }
  if (globals && global_.size() != local_.size()) global_.clear();  // unpaired: globals ignored
}

bool ZcEdKeywordList::matchIn(const std::vector<std::wstring>& words, std::wstring_view input, size_t& index) {
  std::wstring in = upper(input);
  for (size_t i = 0; i < words.size(); ++i)
    if (upper(words[i]) == in) return index = i, true;
  for (size_t i = 0; i < words.size(); ++i)
    if (abbreviation(words[i]) == in) return index = i, true;
  // A beginning of the word, at least as long as its abbreviation, that fits one keyword only.
  size_t found = words.size();
  for (size_t i = 0; i < words.size(); ++i) {
    std::wstring w = upper(words[i]);
    if (in.size() >= abbreviation(words[i]).size() && w.compare(0, in.size(), in) == 0 && in.size() <= w.size()) {
      if (found != words.size()) return false;
      found = i;
    }
  }
  if (found == words.size()) return false;
  index = found;
  return true;
}

bool ZcEdKeywordList::match(std::wstring_view input, std::wstring& keyword) const {
  if (input.empty() || local_.empty()) return false;
  size_t i = 0;
  const auto& answerWords = global_.empty() ? local_ : global_;
  if (input[0] == L'_' && input.size() > 1) {
    input.remove_prefix(1);
    if (matchIn(answerWords, input, i)) return keyword = answerWords[i], true;
    return false;
  }
  if (matchIn(local_, input, i)) return keyword = answerWords[i], true;
  return false;
}
