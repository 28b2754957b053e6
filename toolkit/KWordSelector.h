// KWordSelector.h: a prompt with keywords — "[A/B]" after the prompt, "<default>" when there is one —
// answered by a keyword, or by an entity pick or a keyword.
#pragma once

#include "host/win/CStringArray.h"
#include "toolkit/ZWUserInput.h"

class KWordSelector : public ZWUserInput {
 public:
  explicit KWordSelector(const CString& prompt) : ZWUserInput(prompt) {}

  // The base prompt, then "[" + keywords joined with "/" + "]" when there are keywords.
  CString getPrompt() const override;
  // -5004 without keywords. With a default, asks once and Enter gives the default keyword (5100); without
  // one, asks until a keyword (5100) or Escape (-5002). The keyword is in `answer`.
  int GetKeyword();
  // 5006 for a picked entity (`id`); -5005 for a typed keyword, which is in `text` and `answer`.
  int SelectEntityOrKeyword(CString& text);

  wchar_t reply[100] = {};
  CStringArray keywords;
  int defaultIndex = -1;
  CString answer;

 private:
  bool hasDefault() const { return defaultIndex >= 0 && defaultIndex < keywords.GetSize(); }
  CString fullPrompt() const;
  void initKeywords() const;
};
