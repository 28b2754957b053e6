// Tests of kroja-nest: the solution file, its exit codes, and that bad input writes nothing.
#include "nest/FeasibilityCheck.h"
#include "nest/Instance.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

using namespace kroja::nest;
namespace fs = std::filesystem;

namespace {

// Runs the built kroja-nest as a separate process and judges it from outside, by its exit code,
// its stderr text and the files it leaves. The fixture gives each test a fresh folder that holds
// the inputs, the outputs and the captured stderr, and removes it afterwards. A test writes or
// picks an instance, passes its path and options to Run, then reads the results back through Path
// and Stderr. KROJA_BUILD_DIR and KROJA_SOURCE_DIR must be set in the environment, since the
// program and the sample instances are found through them.
class NestProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running side by side out of each other's folders.
    dir_ = fs::temp_directory_path() / ("kroja-nest-test-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Goes through the shell, so arguments are split at blanks. Each run overwrites the stderr file,
  // so Stderr() tells of the latest run. A program ended by a signal gives -1, which no expected
  // exit code matches.
  int Run(const std::string& args) {
    std::string program = std::string(std::getenv("KROJA_BUILD_DIR")) + "/bin/kroja-nest";
    int status = std::system((program + " " + args + " 2>" + (dir_ / "stderr").string()).c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  std::string Write(const std::string& name, const std::string& text) const {
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // program is started on the path.
    std::ofstream(Path(name)) << text;
    return Path(name);
  }
  std::string Stderr() const {
    std::ifstream in(Path("stderr"));
    return {std::istreambuf_iterator<char>(in), {}};
  }

  fs::path dir_;
};

const char* kSquare = R"("shape": {"type": "simple_polygon", "data": [[0, 0], [2, 0], [2, 2], [0, 2]]})";

// `secondItem` is either empty or starts with its own comma, because it is pasted straight after
// the first item's closing brace.
std::string InstanceWith(const std::string& secondItem) {
  return std::string(R"({"name": "t", "strip_height": 5, "items": [{"id": 0, "demand": 3, "allowed_orientations": [0], )") +
         kSquare + "}" + secondItem + "]}";
}

}  // namespace

TEST_F(NestProgram, WritesAFeasibleSolutionAndItsPicture) {
  std::string instance = std::string(std::getenv("KROJA_SOURCE_DIR")) + "/tests/nest/data/fu.json";
  ASSERT_EQ(Run(instance + " --time 0 --threads 1 --seed 3 --out " + Path("s.json") + " --svg " + Path("s.svg")), 0)
      << Stderr();
  std::ifstream file(Path("s.json"));
  std::string text{std::istreambuf_iterator<char>(file), {}};
  // The order is checked on the raw text because nlohmann::json sorts the keys of an object when
  // it parses it.
  EXPECT_LT(text.find("\"strip_length\""), text.find("\"density\""));  // keys in the documented order
  EXPECT_LT(text.find("\"density\""), text.find("\"placements\""));
  nlohmann::json solution = nlohmann::json::parse(text);
  Instance parsed;
  std::string error;
  ASSERT_TRUE(ReadInstance(instance, parsed, error));
  NestResult result;
  result.stripLength = solution["strip_length"];
  EXPECT_GT(double(solution["density"]), 0.5);
  for (const auto& p : solution["placements"]) {
    int piece = std::stoi(p["item"].dump());
    int copy = 0;
    // The file names no copies, so each placement is numbered by how many of its piece came
    // before: the first of piece 3 is copy 0, the next copy 1.
    for (const Placement& q : result.placements) copy += q.piece == piece;
    result.placements.push_back({piece, copy, false, p["rotation"], p["x"], p["y"]});
  }
  EXPECT_TRUE(FeasibilityFaults(parsed.request, result).empty());
  EXPECT_TRUE(fs::file_size(Path("s.svg")) > 0);
}

TEST_F(NestProgram, CountedRoundsWriteTheSameSolutionEveryRun) {
  std::string instance = std::string(std::getenv("KROJA_SOURCE_DIR")) + "/tests/nest/data/jakobs2.json";
  auto solution = [&](const std::string& name) {
    EXPECT_EQ(Run(instance + " --time 300 --threads 2 --seed 7 --rounds 12 --out " + Path(name)), 0) << Stderr();
    std::ifstream file(Path(name));
    return std::string{std::istreambuf_iterator<char>(file), {}};
  };
  const std::string first = solution("a.json");
  // Without this, two runs that both wrote nothing would compare as equal.
  EXPECT_FALSE(first.empty());
  EXPECT_EQ(solution("b.json"), first);
}

TEST_F(NestProgram, BadInputExitsWithTwoAndWritesNothing) {
  // In turn: text cut off in mid-array, an outline that crosses itself, an item 6 high for a strip
  // of 5 with no turn listed, and a coordinate that is a string. For the last three the message
  // must contain the item's id.
  struct Case {
    std::string text;
    const char* message;
  } cases[] = {
      {"{\"strip_height\": 5, \"items\": [", "malformed JSON"},
      {InstanceWith(R"(, {"id": 7, "demand": 1, "shape": {"type": "simple_polygon", "data": [[0,0],[3,3],[3,0],[0,3]]}})"),
       "7"},
      {InstanceWith(R"(, {"id": 8, "demand": 1, "shape": {"type": "simple_polygon", "data": [[0,0],[1,0],[1,6],[0,6]]}})"),
       "8"},
      {InstanceWith(R"(, {"id": 9, "demand": 1, "shape": {"type": "simple_polygon", "data": [[0,0],[1,"x"],[1,1]]}})"),
       "9"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run(Write("bad.json", c.text) + " --time 0 --out " + Path("out.json") + " --svg " + Path("out.svg")), 2);
    EXPECT_NE(Stderr().find(c.message), std::string::npos) << Stderr();
    EXPECT_FALSE(fs::exists(Path("out.json")));
    EXPECT_FALSE(fs::exists(Path("out.svg")));
  }
  // The instance itself is valid here, so the exit code has to come from the option.
  EXPECT_EQ(Run(Write("good.json", InstanceWith("")) + " --time 0 --threads 0"), 2);  // bad option value
}
