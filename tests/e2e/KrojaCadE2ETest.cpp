// KrojaCadE2ETest.cpp: krojacad as a user runs it — a script that draws, saves and renders — with a
// temporary registry and user folder; the saved drawing must open and audit clean in an outside reader.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

std::string env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class KrojaCadRun : public ::testing::Test {
 protected:
  void SetUp() override {
    // The build tree holds this program in tests/; the source tree holds this file in tests/e2e/.
    build_ = env("KROJA_BUILD_DIR");
    if (build_.empty()) build_ = fs::read_symlink("/proc/self/exe").parent_path().parent_path();
    source_ = env("KROJA_SOURCE_DIR");
    if (source_.empty()) source_ = fs::path(__FILE__).parent_path().parent_path().parent_path();
    ASSERT_TRUE(fs::exists(build_ / "bin" / "krojacad")) << build_;
    dir_ = fs::temp_directory_path() / ("kroja-e2e-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    if (!HasFailure()) fs::remove_all(dir_);
  }
  // Runs krojacad with the arguments; answers its exit code, the transcript in `out`.
  int run(const std::string& args, std::string& out) {
    std::string cmd = "KROJA_REGISTRY='" + (dir_ / "registry.txt").string() + "' KROJA_APPDATA='" +
                      (dir_ / "appdata").string() + "' '" + (build_ / "bin" / "krojacad").string() + "' " + args +
                      " > '" + (dir_ / "transcript.txt").string() + "' 2>&1 < /dev/null";
    int status = std::system(cmd.c_str());
    out = readAll(dir_ / "transcript.txt");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // The outside reader's verdict: ezdxf opens the file and its audit finds no error.
  static std::string outsideCheck(const fs::path& dxf) {
    std::string cmd = "/usr/bin/python3 -c \"import sys, ezdxf; d = ezdxf.readfile(sys.argv[1]); a = d.audit(); "
                      "print('errors', len(a.errors)); print(' '.join(e.dxftype() for e in d.modelspace()))\" '" +
                      dxf.string() + "' 2>&1";
    std::string result;
    if (FILE* p = popen(cmd.c_str(), "r")) {
      char buf[512];
      while (fgets(buf, sizeof buf, p)) result += buf;
      pclose(p);
    }
    return result;
  }
  fs::path build_, source_, dir_;
};

TEST_F(KrojaCadRun, ScriptDrawsSavesAndRenders) {
  std::string out;
  fs::path dxf = dir_ / "front.dxf", png = dir_ / "front.png", svg = dir_ / "front.svg";
  std::string script = (source_ / "examples" / "front-piece.scr").string();
  ASSERT_EQ(run("--script '" + script + "' --save '" + dxf.string() + "' --render '" + png.string() + "'", out), 0)
      << out;
  EXPECT_NE(out.find("Kroja Module: Kroja Version: 2017.0.3 released: Jan 31 2017 ."), std::string::npos) << out;
  EXPECT_NE(out.find("Command: PLINE"), std::string::npos) << out;
  std::string check = outsideCheck(dxf);
  EXPECT_NE(check.find("errors 0"), std::string::npos) << check;
  for (const char* kind : {"LWPOLYLINE", "LINE", "CIRCLE", "TEXT"}) EXPECT_NE(check.find(kind), std::string::npos) << check;
  EXPECT_NE(readAll(dxf).find("THUMBNAILIMAGE"), std::string::npos) << "the saved drawing has no preview";
  std::string picture = readAll(png);
  ASSERT_GT(picture.size(), 8u);
  EXPECT_EQ(picture.substr(1, 3), "PNG");

  // The saved drawing opens again; a second run adds to it and writes SVG.
  fs::path more = dir_ / "more.scr";
  std::ofstream(more) << "ERASE\n110,200\n\nU\nPOINT\n5,5\n";
  ASSERT_EQ(run("'" + dxf.string() + "' --script '" + more.string() + "' --save '" + dxf.string() + "' --render '" +
                    svg.string() + "' --lang en",
                out),
            0)
      << out;
  check = outsideCheck(dxf);
  EXPECT_NE(check.find("errors 0"), std::string::npos) << check;
  EXPECT_NE(check.find("POINT"), std::string::npos) << check;
  EXPECT_NE(check.find("LWPOLYLINE LINE CIRCLE"), std::string::npos) << check;  // the erased grain line came back
  EXPECT_NE(readAll(svg).find("<svg"), std::string::npos);
}

TEST_F(KrojaCadRun, FailuresAreReportedAndAnswered) {
  std::string out;
  EXPECT_EQ(run("--bogus", out), 2);
  EXPECT_NE(out.find("usage: krojacad"), std::string::npos);
  EXPECT_EQ(run("'" + (dir_ / "missing.dxf").string() + "'", out), 1);
  EXPECT_NE(out.find("Cannot open"), std::string::npos) << out;
  fs::path script = dir_ / "s.scr";
  std::ofstream(script) << "NOSUCHCOMMAND\n";
  EXPECT_EQ(run("--script '" + script.string() + "' --render '" + (dir_ / "x.bmp").string() + "'", out), 1);
  EXPECT_NE(out.find("Unknown command \"NOSUCHCOMMAND\"."), std::string::npos) << out;
}

}  // namespace
