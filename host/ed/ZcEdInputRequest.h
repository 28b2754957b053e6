// ZcEdInputRequest.h: what the editor is asking for while it reads a line — for input sources that answer
// with a pointing device and need to know whether a click is a point, a pick, a selection or a drag event.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "host/db/ZcDbObjectId.h"

enum class ZcEdInputKind {
  kText,       // a number, a name, a keyword: typed only
  kCommand,    // the command prompt
  kPoint,      // a point, corner, distance or angle (a point answers each of them)
  kEntity,     // one entity picked at a point
  kSelection,  // "Select objects:": picks, windows and crossings
  kTracking,   // pointer events of a drag or a live preview ("move", "pick", keys)
  kDialog,     // actions of the open dialog
};

struct ZcEdInputRequest {
  ZcEdInputKind kind = ZcEdInputKind::kText;
  bool hasBase = false;  // a point prompt with a base point (a rubber band runs from it)
  bool corner = false;   // the point is a box's opposite corner (the band is the box)
  double base[3] = {0, 0, 0};
  // The members of the selection being built (only for kSelection); called on demand.
  std::function<void(std::vector<ZcDbObjectId>&)> selected;
  // A message box being answered (kText): its caption, text and the words of its buttons.
  std::wstring boxCaption, boxText;
  std::vector<std::wstring> boxAnswers;
};

// The request in force: the innermost scope's, or kText outside every scope.
const ZcEdInputRequest& zcedInputRequest();

// Sets the request for the reads made while it lives and gives the previous one back at its end.
class ZcEdInputRequestScope {
 public:
  explicit ZcEdInputRequestScope(ZcEdInputKind kind, const double* base = nullptr, bool corner = false);
  ZcEdInputRequestScope(ZcEdInputKind kind, std::function<void(std::vector<ZcDbObjectId>&)> selected);
  // A message box: typed answers, one of `answers`.
  ZcEdInputRequestScope(std::wstring caption, std::wstring text, std::vector<std::wstring> answers);
  ~ZcEdInputRequestScope();
  ZcEdInputRequestScope(const ZcEdInputRequestScope&) = delete;
  ZcEdInputRequestScope& operator=(const ZcEdInputRequestScope&) = delete;

 private:
  ZcEdInputRequest previous_;
};
