// An independent check of a nesting result: every copy placed once, in an allowed rotation, inside the strip,
// and no two outlines overlapping by more than a tolerance. It shares nothing with the search's collision code.
#pragma once

#include "nest/Nesting.h"

namespace kroja::nest {

// The outline of a placement in strip coordinates.
Ring PlacedOutline(const Piece& piece, const Placement& placement);

// What is wrong, one line per fault; empty when the result is feasible. Overlap and the strip's bounds are
// allowed `tolerance` x the strip width.
std::vector<std::string> FeasibilityFaults(const NestRequest& request, const NestResult& result,
                                           double tolerance = 1e-6);

}  // namespace kroja::nest
