// ZcEdSelection.h: selection sets and entity picks — zcedSSGet in its modes, the pick-first set,
// zcedSSNameX descriptions, and zcedEntSel. Picks are points (the entity under the pick box there) or
// "#HANDLE"; interactive selection also takes "W p1 p2", "C p1 p2", "ALL", "L", "P" and ends on Enter.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "host/db/ZcDbObjectId.h"
#include "host/rx/ZcResBuf.h"

// How an entity came into a set (the first item of its zcedSSNameX description).
enum ZcEdSelMethod { kSelNonSpecific = 0, kSelPick = 1, kSelWindow = 2, kSelCrossing = 3 };

// mode: null (ask the user), "X" (whole drawing), "I" (pick-first), "C"/"W" (crossing / window between
// pt1 and pt2), ":S" (one selection action), "L" (last entity), "P" (previous set). The filter applies in
// every mode. With PICKSTYLE 1 a picked member of a selectable group brings the whole group.
// RTNORM with a new set in `ss` (free it with zcedSSFree); RTCAN when cancelled; RTERROR when nothing was
// selected, the mode is unknown, corners are missing or the filter is malformed.
int zcedSSGet(const wchar_t* mode, const void* pt1, const void* pt2, const resbuf* filter, ads_name ss);
int zcedSSFree(const ads_name ss);
int zcedSSLength(const ads_name ss, int32_t* length);
// The entity name of member i (0-based); RTERROR out of range.
int zcedSSName(const ads_name ss, int32_t i, ads_name entity);
// Description of member i: (method entity 0 [pick point as (0 RT3DPOINT)]) as a list; release with zcutRelRb.
int zcedSSNameX(resbuf** description, const ads_name ss, int32_t i);
int zcedSSAdd(const ads_name entity, const ads_name ss, ads_name result);  // null ss: a new set
int zcedSSDel(const ads_name entity, const ads_name ss);
int zcedSSMemb(const ads_name entity, const ads_name ss);  // RTNORM when a member, else RTERROR

// The pick-first set: RTNORM with *pickSet an RTPICKS buffer holding a new set (release both with
// zcutRelRb and zcedSSFree), or *pickSet null when nothing is selected. gripSet is always null here.
int zcedSSGetFirst(resbuf** gripSet, resbuf** pickSet);
int zcedSSSetFirst(const ads_name pickSet, const ads_name unused);  // null: clears it
// The live members of the pick-first set, in the order they came.
std::vector<ZcDbObjectId> zcedPickFirstIds();
// A selection answer at the Command: prompt, into the pick-first set: "P" takes the entity under the pick
// box at P, or with nothing there asks for the opposite corner; "P1 P2" takes what the box between them
// gives (a window when P2 lies right of P1, else a crossing); a last word "R" (Remove) takes them out of the
// set instead. False for a line that is none of these (a command name); with PICKFIRST 0 such a line
// selects nothing.
bool zcedPickFirstAnswer(std::wstring_view line);

// Picks one entity: RTNORM with its name and the pick point; RTKWORD for a zcedInitGet keyword; RTNONE on
// Enter; RTCAN on Escape; RTERROR when nothing lies under the pick box.
int zcedEntSel(const wchar_t* prompt, ads_name entity, ads_point pickPoint);

// Host side: the members of a set as ids; false for a name that is no set.
bool zcedSSIds(const ads_name ss, std::vector<ZcDbObjectId>& ids);
// The entity under the pick box at (x, y) in the current drawing (null when none); the box's half size
// follows PICKBOX and the view height.
ZcDbObjectId zcedPickEntity(double x, double y);
// Half the pick box in drawing units for the current view.
double zcedPickHalfSize();
