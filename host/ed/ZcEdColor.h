// ZcEdColor.h: the host's indexed colour palette (256 entries): index to red, green and blue.
#pragma once

#include <cstdint>

// The colour of an index as 0x00BBGGRR (red in the low byte, as Windows colour values); 0 (ByBlock) and
// 256 (ByLayer) and anything out of range answer white's neighbour 7 (white).
unsigned long zcedGetRGB(int colorIndex);

inline uint8_t zcedRed(unsigned long rgb) { return static_cast<uint8_t>(rgb & 0xFF); }
inline uint8_t zcedGreen(unsigned long rgb) { return static_cast<uint8_t>((rgb >> 8) & 0xFF); }
inline uint8_t zcedBlue(unsigned long rgb) { return static_cast<uint8_t>((rgb >> 16) & 0xFF); }
