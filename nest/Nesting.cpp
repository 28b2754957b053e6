// The nesting engine's entry points: request checks, the search threads, and the answer in the caller's terms.
// Each thread runs its own strip search from its own seed; the shortest layout any of them finds is returned.
#include "nest/Nesting.h"

#include "nest/EvaluationCounts.h"
#include "nest/FeasibilityCheck.h"
#include "nest/StripSearch.h"

#include <ctime>
#include <thread>

namespace kroja::nest {
namespace {

// Checks a request, searches it on several threads and converts the best layout to placements.
// Nest builds one Problem that the workers read, while BestSoFar and Exchange carry results
// between them and each worker fills its own statistics slot. The calling thread meanwhile polls
// and reports progress, then joins the workers before reading the final layout. Validation comes
// first because the later geometry relies on finite numbers and usable outlines.
std::string Named(const Piece& piece, size_t index) {
  return "piece \"" + (piece.id.empty() ? std::to_string(index) : piece.id) + "\"";
}

// What is wrong with an outline, or empty.
std::string OutlineProblem(const Ring& outline) {
  // Checked first, since the comparisons below mean nothing with NaN coordinates.
  for (const Point& p : outline)
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return "has a coordinate that is not a finite number";
  Ring ring = Normalised(outline);
  if (ring.size() < 3) return "has fewer than three corners";
  Box box = BoundsOf(ring);
  double size = std::max(box.width(), box.height());
  // Tested before the area so that a bow-tie, whose two halves cancel to zero, is reported as
  // crossing itself.
  if (SelfIntersects(ring)) return "crosses itself";
  // The threshold scales with the outline: at size 1000 the area must exceed 0.000001. The negated
  // comparison also refuses NaN.
  if (!(std::abs(SignedArea(ring)) > 1e-12 * size * size)) return "has zero area";
  return "";
}

// Whether some allowed turn of the outline leaves room across the strip.
bool FitsAcross(const Piece& piece, double width, double gap) {
  Ring ring = Normalised(piece.outline);
  for (double degrees : piece.rotations) {
    Box box = BoundsOf(Rotated(ring, degrees));
    // The y extent lies across the strip. A 10x4 outline with gap 1 in a strip 6 wide fits
    // unturned, as 4 + 1 <= 6, but not after a quarter turn. The tiny factor forgives rounding
    // when the fit is exact.
    if (box.height() + gap <= width * (1 + 1e-12)) return true;
  }
  return false;
}

// Returns the first fault found. The rotations and outline are checked before FitsAcross, which
// turns and measures them.
std::string PieceProblem(const Piece& piece, size_t index, const NestRequest& request) {
  std::string name = Named(piece, index);
  if (piece.quantity < 1) return name + ": nothing to place (quantity " + std::to_string(piece.quantity) + ")";
  // Mirrored copies are part of the quantity, not added to it: 5 with 2 mirrored is still 5 in
  // all.
  if (piece.mirroredQuantity < 0 || piece.mirroredQuantity > piece.quantity)
    return name + ": mirrored copies must be between 0 and the quantity";
  if (piece.rotations.empty()) return name + ": no allowed rotation";
  for (double degrees : piece.rotations)
    if (!std::isfinite(degrees)) return name + ": a rotation is not a finite number";
  if (std::string outline = OutlineProblem(piece.outline); !outline.empty()) return name + " " + outline;
  if (!FitsAcross(piece, request.stripWidth, request.gap))
    return name + " is wider than the strip in every allowed rotation";
  return "";
}

Placement PlacementOf(const Problem& problem, size_t i, const Pose& pose) {
  const Item& item = problem.items[i];
  const Kind& kind = problem.kinds[item.kind];
  return {kind.piece, item.copy, kind.mirrored, kind.forms[pose.form].rotation, pose.at.x, pose.at.y};
}

// Reads the first movableCount poses, since movable items come before obstacles; obstacles get no
// placement.
NestResult ResultOf(const Problem& problem, double length, const std::vector<Pose>& poses) {
  NestResult result;
  result.stripLength = length;
  // A piece area of 60 in a strip 10 long and 8 wide gives 0.75.
  result.density = problem.pieceArea / (length * problem.width);
  for (size_t i = 0; i < problem.movableCount; ++i) result.placements.push_back(PlacementOf(problem, i, poses[i]));
  return result;
}

// Counts the calling thread's processor time only, so sleeping and waiting are left out; both
// readings of a difference must come from the same thread.
double ThreadCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return double(now.tv_sec) + 1e-9 * double(now.tv_nsec);
}

void Report(const NestOptions& options, const BestSoFar& best, const Problem& problem, Clock::time_point start) {
  if (!options.onProgress) return;
  Progress progress;
  progress.bestLength = best.length();
  // Without a positive length yet, the density is reported as 0 and the division avoided.
  progress.bestDensity = progress.bestLength > 0 ? problem.pieceArea / (progress.bestLength * problem.width) : 0;
  progress.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  options.onProgress(progress);
}

}  // namespace

std::string ValidateRequest(const NestRequest& request) {
  // Width and gap come before the pieces, whose fit test uses both.
  if (!(std::isfinite(request.stripWidth) && request.stripWidth > 0)) return "the strip width must be positive";
  if (!(std::isfinite(request.gap) && request.gap >= 0)) return "the gap must not be negative";
  if (request.pieces.empty()) return "there are no pieces to place";
  for (size_t i = 0; i < request.pieces.size(); ++i)
    if (std::string problem = PieceProblem(request.pieces[i], i, request); !problem.empty()) return problem;
  for (size_t i = 0; i < request.obstacles.size(); ++i)
    if (std::string problem = OutlineProblem(request.obstacles[i].outline); !problem.empty())
      return "obstacle " + std::to_string(i) + " " + problem;
  return "";
}

NestResult Nest(const NestRequest& request, const NestOptions& options) {
  if (std::string problem = ValidateRequest(request); !problem.empty()) {
    NestResult result;
    result.status = NestStatus::badInput;
    result.error = problem;
    return result;
  }
  // Taken before the problem is built, so that preparation counts against the time limit.
  auto start = Clock::now();
  Problem problem = MakeProblem(request);
  auto deadline = start + std::chrono::duration_cast<Clock::duration>(
                              std::chrono::duration<double>(std::max(0.0, options.timeLimit)));
  BestSoFar best;
  int threads = std::max(1, options.threads);
  std::atomic<int> running = threads;
  std::vector<std::thread> workers;
  // Sized before any worker starts, so the slots never move while threads write to them.
  std::vector<ThreadStats> stats(static_cast<size_t>(threads));
  StripSearchOptions search;
  search.rounds = std::max(0, options.rounds);
  Exchange exchange(threads, 8);  // a thread sees the others' best up to eight rounds late, and so seldom waits
  // Rechecks a layout against the caller's request, using the same conversion as the final answer.
  search.confirm = [&](double length, const std::vector<Pose>& poses) {
    return FeasibilityFaults(request, ResultOf(problem, length, poses)).empty();
  };
  for (int t = 0; t < threads; ++t)
    workers.emplace_back([&, t] {
      double cpuStart = ThreadCpuSeconds();
      EvaluationCounts countsStart = ThreadEvaluationCounts();
      // Merely adding the thread number to the seed would give seed 1, thread 1 the same stream as
      // seed 2, thread 0; multiplying first keeps them apart. Unsigned overflow simply wraps.
      StripSearch strip(problem, options.seed * 0x9E3779B97F4A7C15ull + std::uint64_t(t), t, best, exchange, search);
      strip.Run(start, deadline, options.cancel);
      const EvaluationCounts& counts = ThreadEvaluationCounts();
      ThreadStats& mine = stats[size_t(t)];
      // Assigned whole first, because it would overwrite the measurements added below.
      mine = strip.stats();
      mine.evaluations = counts.costs - countsStart.costs;
      mine.pairMeasures = counts.pairs - countsStart.pairs;
      mine.cpuSeconds = ThreadCpuSeconds() - cpuStart;
      // Done before the count falls, so at zero every worker has left the exchange.
      exchange.Leave(t);
      --running;
    });
  auto nextReport = start + std::chrono::duration_cast<Clock::duration>(
                                std::chrono::duration<double>(options.progressInterval));
  while (running > 0) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (Clock::now() >= nextReport) {
      Report(options, best, problem, start);
      // Advances from the planned time, not from now, so polling delays do not add up.
      nextReport += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(options.progressInterval));
    }
  }
  // A zero count does not mean the threads have ended; joining makes their statistics ready to
  // read and is required before the thread objects are destroyed.
  for (std::thread& worker : workers) worker.join();
  // A last report, so even a run shorter than the interval reports once.
  Report(options, best, problem, start);
  double length;
  std::vector<Pose> poses;
  best.Get(length, poses);
  NestResult result = ResultOf(problem, length, poses);
  result.threadStats = std::move(stats);
  return result;
}

}  // namespace kroja::nest
