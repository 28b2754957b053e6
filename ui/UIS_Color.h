// UIS_Color.h: a colour as red, green and blue (0-255), made from a host colour index.
#pragma once

#include "host/win/WinTypes.h"

struct UIS_Color {
  int red = 0, green = 0, blue = 0;
  static UIS_Color FromIndex(int colorIndex);
  COLORREF Ref() const {
    return RGB(static_cast<BYTE>(red), static_cast<BYTE>(green), static_cast<BYTE>(blue));
  }
};
