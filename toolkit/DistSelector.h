// DistSelector.h: a distance prompt showing its default (":<10.000000>"), measured from `basePoint` when
// one is set; Enter takes the default.
#pragma once

#include "toolkit/ZWUserInput.h"

class DistSelector : public ZWUserInput {
 public:
  using ZWUserInput::ZWUserInput;

  // 5100 with `distance` set (the default on Enter); the host's code otherwise.
  int GetDist();
};
