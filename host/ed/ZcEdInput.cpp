// ZcEdInput.cpp: one reading loop shared by all prompts; each prompt supplies how it reads an answer.
#include "host/ed/ZcEdInput.h"

#include <cmath>
#include <cwchar>
#include <functional>
#include <numbers>

#include "host/ed/ZcEdCommand.h"
#include "host/ed/ZcEdConsole.h"
#include "host/ed/ZcEdInputParse.h"
#include "host/ed/ZcEdInputRequest.h"
#include "host/ed/ZcEdVars.h"

namespace {

// One text shared by all prompts: askLoop stores a keyword or free text here before it answers
// RTKWORD, and zcedGetInput reads it afterwards.
std::wstring& lastInput() {
  static std::wstring text;
  return text;
}

// What a prompt's parser tells askLoop: kValue ends the prompt with RTNORM, kInvalid prints the
// message and asks again unless RSG_OTHER takes the text, kIgnore asks again silently, and kCancel
// ends the whole command as Escape does.
enum class Read { kValue, kInvalid, kCancel, kIgnore };

// Escape at a prompt cancels the command that asked: answers typed ahead are dropped.
int cancelled() {
  zcedClearPendingInput();
  zcedSetCommandResult(RTCAN);
  return RTCAN;
}

// Asks until an answer is taken: Escape or the end of input cancels, Enter answers RTNONE (or asks
// again under RSG_NONULL), a keyword answers RTKWORD, anything else goes to `parse`.
int askLoop(const wchar_t* prompt, const ZcEdInitGetState& ig, const std::function<Read(std::wstring_view)>& parse,
            const wchar_t* invalidText) {
  for (;;) {
    std::wstring line;
    // The end of input is treated like Escape; otherwise a script that runs out would keep this
    // loop asking for ever.
    if (!zcedReadLine(prompt ? prompt : L"", line) || zcedIsCancel(line)) return cancelled();
    std::wstring_view answer = zcedTrim(line);
    if (answer.empty()) {
      if (ig.flags & RSG_NONULL) continue;
      return RTNONE;
    }
    std::wstring keyword;
    // Keywords come before the parser, so an answer that matches one is never read as a number or
    // a point.
    if (ig.keywords.match(answer, keyword)) {
      lastInput() = keyword;
      return RTKWORD;
    }
    Read r = parse(answer);
    if (r == Read::kValue) return RTNORM;
    if (r == Read::kCancel) return cancelled();
    if (r == Read::kIgnore) continue;
    // Reached only when the text is neither a keyword nor an accepted value. A number refused by
    // checkNumber therefore also comes back as RTKWORD here, with the trimmed text kept for
    // zcedGetInput.
    if (ig.flags & RSG_OTHER) {
      lastInput() = std::wstring(answer);
      return RTKWORD;
    }
    zcedWrite(invalidText);
  }
}

// `length` counts the terminator: "HELLO" into a buffer of 4 gives "HEL" and the closing null. A
// null or zero-length buffer is left alone.
void copyOut(const std::wstring& text, wchar_t* result, size_t length) {
  if (!result || length == 0) return;
  size_t n = std::min(text.size(), length - 1);
  std::wmemcpy(result, text.data(), n);
  result[n] = L'\0';
}

// The point that "@" refers to: the given base, or the LASTPOINT variable without one. The result
// is a copy, so it stays the same while a prompt repeats.
ZcEdVarPoint lastPoint(const ads_point base) {
  if (base) return {base[0], base[1], base[2]};
  return zcedVarPoint(L"LASTPOINT");
}

void rememberPoint(const ads_point p) { zcedSetVarValue(L"LASTPOINT", ZcEdVarPoint{p[0], p[1], p[2]}); }

// The two flags are independent: RSG_NONEG alone lets 0 through, and RSG_NOZERO alone lets -1
// through.
bool checkNumber(double v, int flags) {
  if ((flags & RSG_NOZERO) && v == 0.0) return false;
  if ((flags & RSG_NONEG) && v < 0.0) return false;
  return true;
}

const wchar_t* kInvalidPoint = L"\nInvalid point.";
const wchar_t* kInvalidNumber = L"\nRequires numeric value.";
const wchar_t* kInvalidInt = L"\nRequires an integer value.";
const wchar_t* kInvalidKeyword = L"\nInvalid option keyword.";
const wchar_t* kInvalidDistance = L"\nRequires numeric distance or two points.";
const wchar_t* kInvalidAngle = L"\nRequires valid numeric angle or second point.";

// Shared by points, corners and the second point of a distance or angle. `result` and LASTPOINT
// change only on RTNORM; a keyword, Enter or cancel leaves both as they were.
int getPointWith(const ads_point base, const wchar_t* prompt, ads_point result, const ZcEdInitGetState& ig,
                 bool corner = false) {
  ZcEdInputRequestScope asking(ZcEdInputKind::kPoint, base, corner);
  ZcEdVarPoint from = lastPoint(base);
  ads_point p;
  int rc = askLoop(prompt, ig, [&](std::wstring_view a) {
    // While a point is dragged the pointer's moves arrive too; the pick ends the drag.
    if (a.starts_with(L"move ")) return Read::kIgnore;
    // A pick carries its coordinates after the word, so "pick 3,4" is parsed just like a typed
    // "3,4".
    if (a.starts_with(L"pick ")) a.remove_prefix(5);
    return zcedParsePoint(a, from.data(), p) ? Read::kValue : Read::kInvalid;
  }, kInvalidPoint);
  if (rc == RTNORM) {
    for (int i = 0; i < 3; ++i) result[i] = p[i];
    rememberPoint(p);
  }
  return rc;
}

// `flat` leaves out the height: from 0,0,0 to 3,4,12 is 5 when flat and 13 otherwise.
double distance(const ads_point a, const ads_point b, bool flat) {
  double dx = b[0] - a[0], dy = b[1] - a[1], dz = flat ? 0.0 : b[2] - a[2];
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// Asks for the point that pairs with `first` (distance and angle input without a base point).
bool secondPoint(const ads_point first, ads_point second) {
  // The second prompt gets a fresh state, so the keywords and flags of the outer prompt do not
  // apply to it. Any outcome but RTNORM gives false, which the callers turn into a cancel of the
  // whole request.
  ZcEdInitGetState none;
  return getPointWith(first, L"\nSpecify second point: ", second, none) == RTNORM;
}

// Takes typed degrees or a direction shown by points. `result` may be null, and is written only on
// RTNORM.
int getAngleWith(const ads_point base, const wchar_t* prompt, ads_real* result) {
  ZcEdInputRequestScope asking(ZcEdInputKind::kPoint, base);
  ZcEdInitGetState ig = zcedTakeInitGet();
  ZcEdVarPoint from = lastPoint(base);
  double value = 0;
  int rc = askLoop(prompt, ig, [&](std::wstring_view a) {
    double deg;
    // A number is tried first and keeps its sign and size: 90 gives pi/2 and -90 gives -pi/2. Only
    // directions taken from points are brought into the range from 0 up to 2 pi.
    if (zcedParseReal(a, deg)) {
      value = deg * std::numbers::pi / 180.0;
      return Read::kValue;
    }
    ads_point p, q;
    if (!zcedParsePoint(a, from.data(), p)) return Read::kInvalid;
    ads_point origin = {from[0], from[1], from[2]};
    // Without a base the point just typed becomes the origin and another one is asked for; with a
    // base it is the end point, and `origin` already holds the base.
    if (!base) {
      for (int i = 0; i < 3; ++i) origin[i] = p[i];
      if (!secondPoint(origin, q)) return Read::kCancel;
    } else {
      for (int i = 0; i < 3; ++i) q[i] = p[i];
    }
    value = std::atan2(q[1] - origin[1], q[0] - origin[0]);
    // atan2 answers between -pi and pi, so a point straight below the origin gives -pi/2, which
    // becomes 3 pi/2 here.
    if (value < 0) value += 2 * std::numbers::pi;
    return Read::kValue;
  }, kInvalidAngle);
  if (rc == RTNORM && result) *result = value;
  return rc;
}

}  // namespace

void zcedSetLastInput(const std::wstring& text) { lastInput() = text; }

int zcedGetPoint(const ads_point base, const wchar_t* prompt, ads_point result) {
  return getPointWith(base, prompt, result, zcedTakeInitGet());
}

int zcedGetCorner(const ads_point base, const wchar_t* prompt, ads_point result) {
  return getPointWith(base, prompt, result, zcedTakeInitGet(), /*corner=*/true);
}

int zcedGetDist(const ads_point base, const wchar_t* prompt, ads_real* result) {
  ZcEdInputRequestScope asking(ZcEdInputKind::kPoint, base);
  ZcEdInitGetState ig = zcedTakeInitGet();
  ZcEdVarPoint from = lastPoint(base);
  // RSG_2D makes distances between points ignore z; a typed number is not affected.
  bool flat = ig.flags & RSG_2D;
  double value = 0;
  int rc = askLoop(prompt, ig, [&](std::wstring_view a) {
    // Text that reads as a number is settled here: if the flags refuse it, it is not tried as a
    // point.
    if (zcedParseReal(a, value)) return checkNumber(value, ig.flags) ? Read::kValue : Read::kInvalid;
    ads_point p, q;
    if (!zcedParsePoint(a, from.data(), p)) return Read::kInvalid;
    if (base) {
      // With base 0,0 the answer "3,4" gives 5. Without a base the same answer is only the first
      // point, and the distance runs to the second.
      value = distance(base, p, flat);
    } else {
      if (!secondPoint(p, q)) return Read::kCancel;
      value = distance(p, q, flat);
    }
    // Measured distances obey the same flags as typed ones: two equal points give 0, which
    // RSG_NOZERO refuses.
    return checkNumber(value, ig.flags) ? Read::kValue : Read::kInvalid;
  }, kInvalidDistance);
  if (rc == RTNORM && result) *result = value;
  return rc;
}

int zcedGetAngle(const ads_point base, const wchar_t* prompt, ads_real* result) {
  return getAngleWith(base, prompt, result);
}

int zcedGetOrient(const ads_point base, const wchar_t* prompt, ads_real* result) {
  return getAngleWith(base, prompt, result);  // the host's angle base is 0 (east), so both agree
}

int zcedGetReal(const wchar_t* prompt, ads_real* result) {
  ZcEdInitGetState ig = zcedTakeInitGet();
  double value = 0;
  int rc = askLoop(prompt, ig, [&](std::wstring_view a) {
    return zcedParseReal(a, value) && checkNumber(value, ig.flags) ? Read::kValue : Read::kInvalid;
  }, kInvalidNumber);
  if (rc == RTNORM && result) *result = value;
  return rc;
}

int zcedGetInt(const wchar_t* prompt, int* result) {
  ZcEdInitGetState ig = zcedTakeInitGet();
  int value = 0;
  int rc = askLoop(prompt, ig, [&](std::wstring_view a) {
    // zcedParseInt accepts only whole numbers from -32768 to 32767, so "2.5" and "40000" both lead
    // to the message and a new prompt.
    return zcedParseInt(a, value) && checkNumber(value, ig.flags) ? Read::kValue : Read::kInvalid;
  }, kInvalidInt);
  if (rc == RTNORM && result) *result = value;
  return rc;
}

int zcedGetString(int allowSpaces, const wchar_t* prompt, std::wstring& result) {
  zcedTakeInitGet();  // strings take no keywords
  std::wstring line;
  if (!zcedReadLine(prompt ? prompt : L"", line) || zcedIsCancel(line)) return cancelled();
  if (!allowSpaces) {
    size_t start = line.find_first_not_of(L" \t");
    if (start == std::wstring::npos) {
      line.clear();
    } else {
      size_t end = line.find_first_of(L" \t", start);
      if (end != std::wstring::npos) {
        std::wstring rest = line.substr(end + 1);
        // From "A 1,2 3,4" the answer is "A", and "1,2 3,4" is put back for the next prompt. A
        // rest of blanks only is dropped, as it would otherwise count as an empty answer.
        if (!zcedTrim(rest).empty()) zcedUnreadLine(std::wstring(zcedTrim(rest)));
        line = line.substr(start, end - start);
      } else {
        line = line.substr(start);
      }
    }
  }
  // With spaces allowed the line is handed over as read, leading and trailing blanks included.
  result = line;
  return RTNORM;
}

int zcedGetString(int allowSpaces, const wchar_t* prompt, wchar_t* result, size_t length) {
  std::wstring text;
  int rc = zcedGetString(allowSpaces, prompt, text);
  if (rc == RTNORM) copyOut(text, result, length);
  return rc;
}

int zcedGetKword(const wchar_t* prompt, std::wstring& result) {
  ZcEdInitGetState ig = zcedTakeInitGet();
  // The parser refuses everything, so only a keyword, Enter, a cancel or, under RSG_OTHER, free
  // text can end the loop.
  int rc = askLoop(prompt, ig, [](std::wstring_view) { return Read::kInvalid; }, kInvalidKeyword);
  if (rc == RTKWORD) {  // for this prompt a keyword is the normal answer
    result = lastInput();
    return RTNORM;
  }
  if (rc == RTNONE) result.clear();
  return rc;
}

int zcedGetKword(const wchar_t* prompt, wchar_t* result, size_t length) {
  std::wstring text;
  int rc = zcedGetKword(prompt, text);
  // Enter also copies, so the buffer then holds "" instead of its old contents; after a cancel it
  // is not touched.
  if (rc == RTNORM || rc == RTNONE) copyOut(text, result, length);
  return rc;
}

// Does not check whether a keyword was given: the text stays until another answer or
// zcedSetLastInput replaces it, and may be empty.
int zcedGetInput(std::wstring& result) {
  result = lastInput();
  return RTNORM;
}

int zcedGetInput(wchar_t* result, size_t length) {
  copyOut(lastInput(), result, length);
  return RTNORM;
}
