// Lengthening a layout that a separation left with a few items colliding: the strip opened between those items,
// so that the room a shortening took away comes back where the layout lacks it.
#pragma once

#include "nest/Layout.h"

namespace kroja::nest {

// With two to four movable items colliding and `length` longer than the layout's, cuts the strip across midway
// between each two neighbouring colliding items (by their box centres, from left to right), moves everything past
// a cut on by an equal share of the added length, and sets the length (true). Any other layout stays as it is
// (false).
bool OpenedAtCollisions(Layout& layout, double length);

}  // namespace kroja::nest
