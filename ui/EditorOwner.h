// EditorOwner.h: a cell editor's owner — the window its messages go to, and only while that window lives.
#pragma once

#include "host/gui/CWnd.h"

class EditorOwner {
 public:
  void Set(CWnd* owner) { owner_ = owner; }
  CWnd* Get() const { return owner_; }
  // The owner given, or the editor's parent when none was.
  void DefaultTo(CWnd* parent) {
    if (!owner_) owner_ = parent;
  }
  bool IsLive() const { return owner_ && IsWindow(owner_->GetSafeHwnd()); }
  void Send(UINT message, WPARAM wParam) const {
    if (IsLive()) owner_->SendMessage(message, wParam, 0);
  }

 private:
  CWnd* owner_ = nullptr;
};
