// A request made ready for the search: every copy as an item, every allowed turn of a piece as a prepared form.
// Forms carry the search outline (grown by half the gap, simplified outwards), its box and its poles.
#pragma once

#include "nest/Poles.h"
#include "nest/Slabs.h"

namespace kroja::nest {

struct Form {
  Ring ring;  // search outline in the piece's frame, after mirroring and turning
  std::vector<Point> alongX;  // the ring's vertices ordered by x: those in a window are found by a binary search
  Box box;
  Point centre;       // of the box
  double reach = 0;   // a circle about the centre this wide holds the whole ring (with room for rounding)
  std::vector<Pole> poles;
  PoleArrays poleArrays;  // the same poles, laid out for the overlap measure's pair loops
  // A circle holding the few largest poles (with room for rounding): where two of them miss, none of those meet.
  Point largestCentre;
  double largestReach = 0;
  Slabs slabs;  // of the ring, for point tests
  double area = 0;  // of the ring
  double rotation = 0;
};

// A form of the (normalised) ring, its poles already in the ring's frame.
Form PreparedForm(Ring ring, std::vector<Pole> poles, double rotation);

// One piece, mirrored or not: the forms the search may choose among.
struct Kind {
  int piece = 0;
  bool mirrored = false;
  double area = 0;  // of the true outline
  std::vector<Form> forms;
};

struct Item {
  int kind = 0;
  int copy = 0;
  bool fixed = false;  // an obstacle: one form, never moved
  Point fixedAt;
};

struct Problem {
  std::vector<Kind> kinds;  // obstacles come last, one kind each
  std::vector<Item> items;  // movable items first, then the obstacles
  size_t movableCount = 0;
  double width = 0;     // of the strip
  double margin = 0;    // half the gap: the search outlines already hold the other half
  double pieceArea = 0;  // of every copy to place
  double proxyEpsilon = 0;  // the pole depth below which overlap is weighed by its decay
  double tolerance = 0;     // overlap depth the search treats as touching: far below what the results check allows

  double itemArea(size_t item) const { return kinds[items[item].kind].area; }
};

struct SimplifyOptions {
  double areaBudget = 0.002;
  size_t maxVertices = 64;
};

// The request must have passed ValidateRequest.
Problem MakeProblem(const NestRequest& request, const SimplifyOptions& simplify = {});

}  // namespace kroja::nest
