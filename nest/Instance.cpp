// Strip-packing instances and solutions as JSON files: the benchmark's instance form in, placements out.
// Reading checks the form and names the item at fault; the engine's own checks follow in ValidateRequest.
#include "nest/Instance.h"

#include <fstream>
#include <sstream>

namespace kroja::nest {
namespace {

using nlohmann::json;

// Converts JSON text to a packing request and a finished result back to JSON. ReadInstance loads
// the file and passes its text to ParseInstance, which hands each item to ReadItem and stops at
// the first fault. The ids are kept in a list parallel to the request's pieces, which is how
// SolutionJson turns a piece index back into the id the file gave.
std::string IdText(const json& id) { return id.is_string() ? id.get<std::string>() : id.dump(); }

// The value is stored before the finiteness test, so out may have changed even when the answer is
// false.
bool ReadNumber(const json& value, double& out) {
  if (!value.is_number()) return false;
  out = value.get<double>();
  return std::isfinite(out);
}

// The item's fields into a piece; the empty string when they are well formed.
std::string ReadItem(const json& item, Piece& piece) {
  // A missing shape becomes an empty object, which the type test further down then refuses.
  const json& shape = item.value("shape", json::object());
  // A number written as 2.0 is a floating-point value in JSON terms and is refused; whether the
  // demand is positive is left to PieceProblem.
  if (!item.contains("demand") || !item["demand"].is_number_integer()) return "has no whole-number demand";
  piece.quantity = item["demand"].get<int>();
  piece.rotations.clear();
  if (item.contains("allowed_orientations")) {
    if (!item["allowed_orientations"].is_array()) return "has allowed_orientations that are not a list";
    for (const json& degrees : item["allowed_orientations"]) {
      double d;
      if (!ReadNumber(degrees, d)) return "has an orientation that is not a finite number";
      piece.rotations.push_back(d);
    }
  } else {
    // Only a missing key means upright only; an empty list leaves no rotations, which PieceProblem
    // rejects.
    piece.rotations = {0.0};
  }
  // The order matters: contains must succeed before the lookup, because indexing a const object by
  // an absent key is undefined.
  if (!shape.is_object() || !shape.contains("type") || shape["type"] != "simple_polygon")
    return "has no simple_polygon shape";
  if (!shape.contains("data") || !shape["data"].is_array()) return "has a shape without data";
  for (const json& corner : shape["data"]) {
    Point p;
    if (!corner.is_array() || corner.size() != 2 || !ReadNumber(corner[0], p.x) || !ReadNumber(corner[1], p.y))
      return "has a corner that is not a pair of finite numbers";
    piece.outline.push_back(p);
  }
  return "";
}

}  // namespace

// Pieces and ids are appended, so the instance should start empty; after a failure it may hold the
// items read so far.
bool ParseInstance(const std::string& text, Instance& instance, std::string& error) {
  json document = json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (document.is_discarded()) return error = "malformed JSON", false;
  if (!document.is_object()) return error = "the instance is not a JSON object", false;
  // The type is checked first because value() throws when a present key has another type.
  if (document.contains("name") && !document["name"].is_string()) return error = "name is not a string", false;
  instance.name = document.value("name", "");
  if (!document.contains("strip_height") || !ReadNumber(document["strip_height"], instance.request.stripWidth))
    return error = "strip_height is missing or not a finite number", false;
  if (!document.contains("items") || !document["items"].is_array()) return error = "items is missing", false;
  for (const json& item : document["items"]) {
    if (!item.is_object()) return error = "an item is not a JSON object", false;
    // An item without an id gets its zero-based position in the list.
    json id = item.value("id", json(instance.itemIds.size()));
    Piece piece;
    piece.id = IdText(id);
    if (std::string fault = ReadItem(item, piece); !fault.empty())
      return error = "item " + piece.id + " " + fault, false;
    instance.request.pieces.push_back(std::move(piece));
    // Pushed together with the piece, and only once the item is well formed, so both lists keep
    // the same indexes.
    instance.itemIds.push_back(id);
  }
  return true;
}

bool ReadInstance(const std::string& path, Instance& instance, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return error = "cannot read " + path, false;
  std::stringstream text;
  // An empty file yields empty text, which ParseInstance reports as malformed JSON.
  text << in.rdbuf();
  return ParseInstance(text.str(), instance, error);
}

nlohmann::ordered_json SolutionJson(const Instance& instance, const NestResult& result) {
  using ordered = nlohmann::ordered_json;
  // Created as an array so that a result without placements is written as [] and not null.
  ordered placements = ordered::array();
  for (const Placement& p : result.placements)
    placements.push_back({{"item", ordered(instance.itemIds[p.piece])}, {"rotation", p.rotation}, {"x", p.x}, {"y", p.y}});
  return {{"strip_length", result.stripLength}, {"density", result.density}, {"placements", placements}};
}

}  // namespace kroja::nest
