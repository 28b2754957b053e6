// ZcEdColor.cpp: the indexed palette. 1-9 are named colours; 10-249 run through 24 hues in steps of 15
// degrees, each in five brightnesses at full and half saturation; 250-255 are greys.
#include "host/ed/ZcEdColor.h"

#include <array>
#include <cmath>

namespace {

struct Rgb {
  int r, g, b;
};

// Hue in degrees at full saturation and brightness, the channels made by straight ramps (as HSV).
Rgb hueColour(double hue, double value, double saturation) {
  double h = std::fmod(hue, 360.0) / 60.0;
  double c = value * saturation;
  double x = c * (1.0 - std::fabs(std::fmod(h, 2.0) - 1.0));
  double m = value - c;
  double r = 0, g = 0, b = 0;
  switch (static_cast<int>(h)) {
    case 0: r = c, g = x; break;
    case 1: r = x, g = c; break;
    case 2: g = c, b = x; break;
    case 3: g = x, b = c; break;
    case 4: r = x, b = c; break;
    default: r = c, b = x; break;
  }
  auto channel = [m](double v) { return static_cast<int>((v + m) * 255.0 + 1e-9); };
  return {channel(r), channel(g), channel(b)};
}

std::array<Rgb, 256> buildPalette() {
  std::array<Rgb, 256> p{};
  const Rgb named[10] = {{0, 0, 0},       {255, 0, 0},   {255, 255, 0}, {0, 255, 0},     {0, 255, 255},
                         {0, 0, 255},     {255, 0, 255}, {255, 255, 255}, {128, 128, 128}, {192, 192, 192}};
  for (int i = 0; i < 10; ++i) p[i] = named[i];
  const double brightness[5] = {1.0, 165.0 / 255.0, 127.0 / 255.0, 76.0 / 255.0, 38.0 / 255.0};
  for (int i = 10; i < 250; ++i) {
    double hue = (i / 10 - 1) * 15.0;
    int shade = i % 10;
    p[i] = hueColour(hue, brightness[shade / 2], shade % 2 ? 0.5 : 1.0);
  }
  const int greys[6] = {51, 91, 132, 173, 214, 255};
  for (int i = 0; i < 6; ++i) p[250 + i] = {greys[i], greys[i], greys[i]};
  return p;
}

}  // namespace

unsigned long zcedGetRGB(int colorIndex) {
  static const std::array<Rgb, 256> palette = buildPalette();
  if (colorIndex < 1 || colorIndex > 255) colorIndex = 7;
  const Rgb& c = palette[colorIndex];
  return static_cast<unsigned long>(c.r) | (static_cast<unsigned long>(c.g) << 8) |
         (static_cast<unsigned long>(c.b) << 16);
}
