// Strip-packing instances and solutions as JSON files: the benchmark's instance form in, placements out.
// Reading checks the form and names the item at fault; the engine's own checks follow in ValidateRequest.
#pragma once

#include "nest/Nesting.h"

#include <nlohmann/json.hpp>

namespace kroja::nest {

struct Instance {
  std::string name;
  NestRequest request;
  std::vector<nlohmann::json> itemIds;  // each piece's id as the file gives it
};

// False with a message when the text is not an instance.
bool ParseInstance(const std::string& text, Instance& instance, std::string& error);
bool ReadInstance(const std::string& path, Instance& instance, std::string& error);

// In this key order: {"strip_length": L, "density": D, "placements": [{"item": ID, "rotation": DEG, "x": X, "y": Y}, ...]}
nlohmann::ordered_json SolutionJson(const Instance& instance, const NestResult& result);

}  // namespace kroja::nest
