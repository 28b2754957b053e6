// UIS_Color.cpp: the host's colour-index table read into components.
#include "ui/UIS_Color.h"

#include "host/ed/ZcEdColor.h"

UIS_Color UIS_Color::FromIndex(int colorIndex) {
  const unsigned long rgb = zcedGetRGB(colorIndex);
  return {zcedRed(rgb), zcedGreen(rgb), zcedBlue(rgb)};
}
