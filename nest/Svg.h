// A picture of a nesting result: the strip, the obstacles and every placed outline, as an SVG file.
#pragma once

#include "nest/Nesting.h"

namespace kroja::nest {

std::string SolutionSvg(const NestRequest& request, const NestResult& result);
bool WriteSolutionSvg(const std::string& path, const NestRequest& request, const NestResult& result);

}  // namespace kroja::nest
