// ZcEdInputRequest.cpp: the request in force, saved and given back by its scopes.
#include "host/ed/ZcEdInputRequest.h"

#include <utility>

namespace {

// Keeps the request in force in one static object and swaps it as scopes begin and end. Each
// constructor copies that request to previous_, then installs a fresh one, so no field of the
// outer scope shows through; the destructor moves the saved copy back. Scopes must end in reverse
// order of their start for the right request to return.
ZcEdInputRequest& current() {
  static ZcEdInputRequest request;
  return request;
}

}  // namespace

const ZcEdInputRequest& zcedInputRequest() { return current(); }

ZcEdInputRequestScope::ZcEdInputRequestScope(ZcEdInputKind kind, const double* base, bool corner)
    : previous_(current()) {
  ZcEdInputRequest next;
  next.kind = kind;
  // A box needs its first corner, so the corner flag counts only together with a base.
  next.corner = corner && base;
  if (base) {
    next.hasBase = true;
    for (int i = 0; i < 3; ++i) next.base[i] = base[i];
  }
  current() = std::move(next);
}

ZcEdInputRequestScope::ZcEdInputRequestScope(ZcEdInputKind kind,
                                             std::function<void(std::vector<ZcDbObjectId>&)> selected)
    : previous_(current()) {
  ZcEdInputRequest next;
  next.kind = kind;
  next.selected = std::move(selected);
  current() = std::move(next);
}

ZcEdInputRequestScope::~ZcEdInputRequestScope() { current() = std::move(previous_); }

ZcEdInputRequestScope::ZcEdInputRequestScope(std::wstring caption, std::wstring text,
                                             std::vector<std::wstring> answers)
    : previous_(current()) {
  ZcEdInputRequest next;
  next.boxCaption = std::move(caption);
  next.boxText = std::move(text);
  next.boxAnswers = std::move(answers);
  current() = std::move(next);
}
