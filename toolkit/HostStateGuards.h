// HostStateGuards.h: guards that keep one host setting for the life of a command — PICKSTYLE, OSMODE and
// the render mode of the current view — and put it back when they go, also after Escape or an exception.
#pragma once

class PickStyle {
 public:
  PickStyle();  // saves PICKSTYLE
  explicit PickStyle(short value) : PickStyle() { Set(value); }
  virtual ~PickStyle();
  PickStyle(const PickStyle&) = delete;
  PickStyle& operator=(const PickStyle&) = delete;
  void Set(short value);

  short saved;
};

class OSNAP {
 public:
  OSNAP();  // saves OSMODE
  explicit OSNAP(short value) : OSNAP() { Set(value); }
  virtual ~OSNAP() { Restore(); }
  OSNAP(const OSNAP&) = delete;
  OSNAP& operator=(const OSNAP&) = delete;
  void Set(short value);
  virtual void Restore();  // writes the saved OSMODE back (may be called early; the destructor does it again)

  short saved;
};

class Shademode {
 public:
  Shademode();  // saves the render mode of the current view
  virtual ~Shademode();
  Shademode(const Shademode&) = delete;
  Shademode& operator=(const Shademode&) = delete;

  int saved;
};
