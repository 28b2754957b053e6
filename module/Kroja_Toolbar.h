// Kroja_Toolbar.h: the four toolbars of the menu file, shown together.
#pragma once

class Kroja_Toolbar {
 public:
  virtual ~Kroja_Toolbar() = default;
  // "_-TOOLBAR" name "_S" for each toolbar, in order.
  void ShowAll();
};

inline constexpr const wchar_t* kToolbarNames[] = {L"Kroja", L"Kroja_Plot", L"Corners", L"MultiCorners"};
