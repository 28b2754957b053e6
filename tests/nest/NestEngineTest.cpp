// Tests of the nesting engine: feasible solutions on small benchmark instances and on requests with gaps,
// mirrored pairs and obstacles; the first solution at a time limit of 0; cancelling; rejected requests.
#include "nest/FeasibilityCheck.h"
#include "nest/Instance.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace kroja::nest;

namespace {

Instance Load(const std::string& name) {
  Instance instance;
  std::string error;
  std::string path = std::string(std::getenv("KROJA_SOURCE_DIR")) + "/tests/nest/data/" + name + ".json";
  EXPECT_TRUE(ReadInstance(path, instance, error)) << error;
  return instance;
}

NestOptions Quick(double seconds) {
  NestOptions options;
  options.timeLimit = seconds;
  options.threads = 2;
  options.seed = 7;
  return options;
}

void ExpectFeasible(const NestRequest& request, const NestResult& result) {
  ASSERT_EQ(result.status, NestStatus::ok) << result.error;
  for (const std::string& fault : FeasibilityFaults(request, result)) ADD_FAILURE() << fault;
}

Ring Rect(double w, double h) { return {{0, 0}, {w, 0}, {w, h}, {0, h}}; }
Ring Ell() { return {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 4}, {0, 4}}; }

}  // namespace

TEST(NestEngine, SmallInstancesComeOutFeasibleAndNoLongerWithTime) {
  for (const char* name : {"fu", "jakobs2", "shapes1"}) {
    Instance instance = Load(name);
    NestResult first = Nest(instance.request, Quick(0));
    ExpectFeasible(instance.request, first);
    NestResult better = Nest(instance.request, Quick(1.5));
    ExpectFeasible(instance.request, better);
    EXPECT_LE(better.stripLength, first.stripLength) << name;  // the first solution is where the search starts
  }
}

TEST(NestEngine, GapMirroredPairsAndObstaclesAreKept) {
  NestRequest request;
  request.stripWidth = 10;
  request.gap = 0.25;
  request.pieces = {{"ell", Ell(), 6, 3, {0, 90, 180, 270}}, {"bar", Rect(5, 1), 4, 0, {0, 180}}};
  // Two obstacles that overlap each other: the pieces still have to keep clear of both, and the search
  // still shortens the strip.
  request.obstacles = {{{{2, 3}, {4, 3}, {4, 7}, {2, 7}}}, {{{3, 4}, {5, 4}, {5, 6}, {3, 6}}}};
  NestResult first = Nest(request, Quick(0));
  NestResult result = Nest(request, Quick(1));
  ExpectFeasible(request, result);
  EXPECT_LT(result.stripLength, first.stripLength);
  int mirrored = 0;
  for (const Placement& p : result.placements) mirrored += p.mirrored;
  EXPECT_EQ(mirrored, 3);
}

TEST(NestEngine, CancelStopsWithTheBestSoFar) {
  Instance instance = Load("jakobs2");
  std::atomic<bool> cancel{true};
  NestOptions options = Quick(60);
  options.cancel = &cancel;
  int reports = 0;
  options.onProgress = [&](const Progress& p) { reports += p.bestLength > 0; };
  NestResult result = Nest(instance.request, options);
  ExpectFeasible(instance.request, result);
  EXPECT_GE(reports, 1);
}

TEST(NestEngine, BadRequestsNameThePiece) {
  struct Case {
    Ring outline;
    int quantity;
    const char* fault;
  } cases[] = {
      {{{0, 0}, {2, 2}, {2, 0}, {0, 2}}, 1, "crosses itself"},
      {{{0, 0}, {1, 1}, {2, 2}}, 1, "zero area"},
      {Rect(2, 11), 1, "wider than the strip"},
      {Rect(2, 2), 0, "nothing to place"},
      {{{0, 0}, {NAN, 0}, {1, 1}}, 1, "not a finite number"},
  };
  for (const Case& c : cases) {
    NestRequest request;
    request.stripWidth = 10;
    request.pieces = {{"fine", Rect(1, 1), 1, 0, {0}}, {"odd", c.outline, c.quantity, 0, {0}}};
    NestResult result = Nest(request, Quick(0));
    EXPECT_EQ(result.status, NestStatus::badInput) << c.fault;
    EXPECT_NE(result.error.find("\"odd\""), std::string::npos) << result.error;
    EXPECT_NE(result.error.find(c.fault), std::string::npos) << result.error;
  }
}

TEST(NestEngine, CountedRoundsOnTwoThreadsGiveTheSameLayoutEveryRun) {
  NestRequest request = Load("jakobs2").request;
  NestOptions options = Quick(300);
  options.rounds = 12;  // from the third round on, each thread takes over the other's layout when it is shorter
  NestResult first = Nest(request, options);
  ExpectFeasible(request, first);
  for (int run = 0; run < 2; ++run) {
    NestResult again = Nest(request, options);
    EXPECT_EQ(again.stripLength, first.stripLength);
    ASSERT_EQ(again.placements.size(), first.placements.size());
    for (size_t k = 0; k < first.placements.size(); ++k) {
      const Placement &a = first.placements[k], &b = again.placements[k];
      EXPECT_TRUE(a.piece == b.piece && a.copy == b.copy && a.rotation == b.rotation && a.x == b.x && a.y == b.y)
          << "placement " << k << " differs on run " << run;
    }
    // So does the work behind it, which is what lets two builds' counts be compared.
    ASSERT_EQ(again.threadStats.size(), 2u);
    for (size_t t = 0; t < 2; ++t) {
      const ThreadStats &a = first.threadStats[t], &b = again.threadStats[t];
      EXPECT_EQ(a.evaluations, b.evaluations) << "thread " << t;
      EXPECT_EQ(a.exploring.sweeps + a.compressing.sweeps, b.exploring.sweeps + b.compressing.sweeps) << "thread " << t;
      EXPECT_GT(a.exploring.separations, 0u) << "thread " << t;
      EXPECT_EQ(a.compressing.separated, b.compressing.separated) << "thread " << t;
    }
  }
}
