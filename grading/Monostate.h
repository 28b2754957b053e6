// Monostate.h: the base of objects whose instances all share one state held outside them, loaded once
// by whichever instance finds it missing.
#pragma once

class Monostate {
 public:
  virtual ~Monostate() = default;
  virtual bool IsLoaded() { return false; }
  virtual void LoadState() {}
};
