// KWordSelector.cpp: keyword prompts through zcedInitGet, zcedGetKword and zcedEntSel.
#include "toolkit/KWordSelector.h"

#include <string>

#include "host/db/ZcDbEntityNames.h"
#include "host/ed/ZcEdInput.h"
#include "host/ed/ZcEdSelection.h"

// Both ways of asking build their question from this text and announce the keywords to the host
// through initKeywords just before the input call. The outcome is kept in result, a keyword in
// answer.
CString KWordSelector::getPrompt() const {
  CString text = ZWUserInput::getPrompt();
  if (keywords.GetSize() == 0) return text;
  text += L"[";
  for (INT_PTR i = 0; i < keywords.GetSize(); ++i) {
    if (i > 0) text += L"/";
    text += keywords[i];
  }
  return text + L"]";
}

CString KWordSelector::fullPrompt() const {
  // With prompt "Mode", keywords Yes and No and defaultIndex 0, this gives "Mode[Yes/No]<Yes>:".
  CString text = getPrompt();
  if (hasDefault()) text += L"<" + keywords[defaultIndex].str() + L">";
  return text + L":";
}

void KWordSelector::initKeywords() const {
  CString list;
  for (INT_PTR i = 0; i < keywords.GetSize(); ++i) {
    if (i > 0) list += L" ";
    list += keywords[i];
  }
  // Without a default the host is told to refuse a bare Enter; with one, Enter must get through so
  // that GetKeyword sees RTNONE and can put the default in its place.
  zcedInitGet(hasDefault() ? 0 : RSG_NONULL, list);
}

int KWordSelector::GetKeyword() {
  if (keywords.GetSize() == 0) return RTFAIL;
  const CString prompt = fullPrompt();
  do {
    // Repeated on each pass because zcedInitGet holds for the next input call only.
    initKeywords();
    result = zcedGetKword(prompt, reply, sizeof(reply) / sizeof(reply[0]));
    if (result == RTCAN) return RTCAN;
    if (result == RTNONE && hasDefault()) {
      answer = keywords[defaultIndex];
      result = RTNORM;
    } else if (result == RTNORM) {
      answer = reply;
    }
  } while (!hasDefault() && result == RTNONE);  // any other answer ends it (no endless asking)
  return result;
}

int KWordSelector::SelectEntityOrKeyword(CString& text) {
  initKeywords();
  ads_name name;
  ads_point picked = {0, 0, 0};
  result = zcedEntSel(fullPrompt(), name, picked);
  // A typed keyword arrives only as a status; its text has to be fetched with zcedGetInput, and no
  // entity name is read on this path.
  if (result == RTKWORD) {
    std::wstring typed;
    zcedGetInput(typed);
    text = typed;
    answer = typed;
  } else if (result == RTNORM && zcdbGetObjectId(id, name) == Zcad::eOk) {
    pickPoint = ZcGePoint3d(picked[0], picked[1], picked[2]);
    // Replaces RTNORM so that a pick has its own code; if the name cannot be turned into an id,
    // RTNORM is returned and pickPoint is left alone.
    result = RTENTITYPICKED;
  }
  return result;
}
