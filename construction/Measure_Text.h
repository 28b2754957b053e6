// Measure_Text.h: the live length of the measuring tape — a multiline text shown beside the tape's end as
// transient graphics while the tape runs, and gone when the observer goes.
#pragma once

#include "construction/Observer.h"
#include "toolkit/UIS_MText.h"

class Measure_Text : public Kroja_Observer {
 public:
  static constexpr int kDigits = 2;
  // The text is created empty at the origin.
  Measure_Text();
  ~Measure_Text() override;
  Measure_Text(const Measure_Text&) = delete;
  Measure_Text& operator=(const Measure_Text&) = delete;

  // The length with two decimals, a thirtieth of the view high, at the tape's end along the tape.
  void Update() override;

  UIS_MText text;
};
