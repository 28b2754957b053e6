// ZWUserInput.cpp: entity picks, texts and points through the host's input functions.
#include "toolkit/ZWUserInput.h"

#include <string>

#include "host/db/ZcDbEntityNames.h"
#include "host/ed/ZcEdInput.h"
#include "host/ed/ZcEdSelection.h"
#include "toolkit/Coordinates.h"

// Asks the user through the host's prompts and changes the caller's values only on a usable
// answer. A pick is first a host name, then an id; if that conversion fails the result stays
// RTNORM, so success must be tested against RTENTITYPICKED.
int ZWUserInput::SelectEntity() {
  ads_name name;
  ads_point picked = {0, 0, 0};
  result = zcedEntSel(getPrompt(), name, picked);
  if (result == RTNORM && zcdbGetObjectId(id, name) == Zcad::eOk) {
    pickPoint = ZcGePoint3d(picked[0], picked[1], picked[2]);
    result = RTENTITYPICKED;
  }
  return result;
}

int GetString(const CString& prompt, bool allowSpaces, CString& text) {
  std::wstring answer;
  int rc = zcedGetString(allowSpaces ? 1 : 0, (L"\n" + prompt.str() + L": ").c_str(), answer);
  // Enter alone comes back as RTNORM with empty text; `text` then keeps its former value.
  if (rc == RTNORM && answer.empty()) return RTNONE;
  if (rc == RTNORM) text = answer;
  return rc;
}

int GetPoint(const ZcGePoint3d* base, const CString& prompt, bool toWorld, ZcGePoint3d& point) {
  ads_point from = {0, 0, 0};
  if (base) {
    // The host takes and returns points in user coordinates, hence the conversion here and the one
    // back for `toWorld`.
    ZcGePoint3d user = ToUcs(*base);
    from[0] = user.x, from[1] = user.y, from[2] = user.z;
  }
  ads_point answer;
  if (zcedGetPoint(base ? from : nullptr, (L"\n" + prompt.str() + L": ").c_str(), answer) != RTNORM) return RTERROR;
  point = ZcGePoint3d(answer[0], answer[1], answer[2]);
  if (toWorld) point = ToWcs(point);
  return RTNORM;
}
