// The nesting engine's public interface: pieces, fixed obstacles and options in, placements out.
// Callers (the repository dialog, kroja-nest) describe a strip of fabric and what must go on it; nothing here knows the host.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kroja::nest {

struct Point {
  double x = 0, y = 0;
  bool operator==(const Point&) const = default;
};

// A simple polygon as its outer ring; either winding, with or without the closing point repeated.
// Curved outlines must be flattened by the caller before they come here: chords within 0.1 drawing units of the
// curve are what the marker expects; the engine treats every ring as exact.
using Ring = std::vector<Point>;

// One piece of the marker and how many copies of it to place.
struct Piece {
  std::string id;               // named in errors and echoed in placements
  Ring outline;                 // in the piece's own frame; rotations turn it about its origin (0, 0)
  int quantity = 1;             // copies to place
  int mirroredQuantity = 0;     // of those copies, how many are placed mirrored (x -> -x before turning):
                                // a left/right pair is quantity 2, mirroredQuantity 1
  std::vector<double> rotations{0.0};  // allowed counter-clockwise turns in degrees: {0} for one-way nap,
                                       // {0, 180} for grain-locked fabric, {0, 90, 180, 270} for free quarter turns
};

// Something already on the fabric that pieces must keep clear of (pieces placed by hand, a flaw).
struct Obstacle {
  Ring outline;  // in strip coordinates
};

// The fabric: a strip of the given width along y from 0, unbounded along x from 0.
struct NestRequest {
  double stripWidth = 0;
  std::vector<Piece> pieces;
  std::vector<Obstacle> obstacles;
  double gap = 0;  // least distance between two pieces, and between a piece and the strip's edges
};

struct Progress {
  double bestLength = 0;   // of the best solution so far; 0 until the first is found
  double bestDensity = 0;  // piece area / (length x width), 0..1
  double seconds = 0;      // since the start
};

struct NestOptions {
  double timeLimit = 60;   // seconds of improvement after the first solution; 0 stops at the first solution
  int threads = 1;
  std::uint64_t seed = 1;
  // When positive, each thread also stops after this many rounds of shortening the strip, and splits its time
  // between exploring and compressing by rounds instead of by the clock: the same request, seed and thread count
  // then give the same result on every run, whatever the machine (as long as the time limit is not reached first).
  int rounds = 0;
  // Called from the calling thread about once a second, and once at the end.
  std::function<void(const Progress&)> onProgress;
  double progressInterval = 1.0;
  // Set by the caller (from any thread, or a signal handler) to stop early; the best solution found is returned.
  const std::atomic<bool>* cancel = nullptr;
};

// Where one copy went: its outline mirrored when asked, turned about its origin, then moved by (x, y).
struct Placement {
  int piece = 0;   // index into NestRequest::pieces
  int copy = 0;    // 0 .. quantity-1; the last mirroredQuantity copies are the mirrored ones
  bool mirrored = false;
  double rotation = 0;
  double x = 0, y = 0;
};

// What one search thread did in one of its phases (exploring with large steps, compressing with small ones).
struct PhaseStats {
  std::uint64_t separations = 0;  // attempts to clear every overlap at a shorter length
  std::uint64_t separated = 0;    // of those, the ones that did
  std::uint64_t sweeps = 0;       // of all those attempts: rounds of moving every colliding piece once
  std::uint64_t nearMisses = 0;   // attempts that failed with no more than two pieces still colliding
  std::uint64_t reopened = 0;     // failed attempts tried again with the strip opened between the colliding pieces
  std::uint64_t reopenedCleared = 0;  // of those, the ones that cleared
  double seconds = 0;             // spent in the phase
  double shortened = 0;           // how much shorter the thread's best layout got in the phase, as a part of it
};

// How often one way of disrupting a stuck exploration was tried, and how often the separation after it cleared
// every overlap.
struct DisruptionStats {
  std::string name;
  std::uint64_t tried = 0, cleared = 0;
};

// What one search thread did: how many candidate poses and pairs of pieces it weighed, in how much processor time,
// and how its search went.
struct ThreadStats {
  std::uint64_t evaluations = 0;   // weighted overlap costs of a candidate pose
  std::uint64_t pairMeasures = 0;  // overlap measures of two placed pieces, behind those costs and the moves
  double cpuSeconds = 0;           // of the thread
  PhaseStats exploring, compressing;
  int adoptions = 0;           // times the thread took over another thread's shorter layout
  double lastShortened = 0;    // seconds from the start when the thread's best layout last got shorter
  std::vector<DisruptionStats> disruptions;  // of the exploring phase
};

enum class NestStatus { ok, badInput };

struct NestResult {
  NestStatus status = NestStatus::ok;
  std::string error;  // for badInput: what is wrong, naming the piece
  double stripLength = 0;
  double density = 0;
  std::vector<Placement> placements;
  std::vector<ThreadStats> threadStats;  // one for each search thread
};

// Checks the request (see ValidateRequest) and nests it. Blocks until the time limit, the rounds or cancel;
// thread-safe for separate requests. Threads share their best layouts at fixed rounds, not by the clock, so with a
// fixed seed and thread count the searches are fixed; with only a time limit, how far along them the limit reaches
// (and when the threads turn from exploring to compressing) depends on the machine.
NestResult Nest(const NestRequest& request, const NestOptions& options);

// An empty string when the request can be nested, otherwise the first problem found, naming the piece.
std::string ValidateRequest(const NestRequest& request);

}  // namespace kroja::nest
