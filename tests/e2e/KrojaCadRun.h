// KrojaCadRun.h: the fixture of the end-to-end tests — krojacad run as a user runs it, with a temporary
// registry and user folder, its transcript kept, and an outside DXF reader's verdict on what it saved.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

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

// What a shell command prints on its standard output.
std::string runShell(const std::string& cmd) {
  std::string result;
  if (FILE* p = popen(cmd.c_str(), "r")) {
    char buf[512];
    while (fgets(buf, sizeof buf, p)) result += buf;
    pclose(p);
  }
  return result;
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
  // Runs krojacad with the arguments in the test's folder (where a script's relative files, such as the
  // pictures of its dialogs, land); answers its exit code, the transcript in `out`.
  int run(const std::string& args, std::string& out) {
    std::string cmd = "cd '" + dir_.string() + "' && KROJA_REGISTRY='" + (dir_ / "registry.txt").string() +
                      "' KROJA_APPDATA='" + (dir_ / "appdata").string() + "' '" +
                      (build_ / "bin" / "krojacad").string() + "' " + args + " > '" +
                      (dir_ / "transcript.txt").string() + "' 2>&1 < /dev/null";
    int status = std::system(cmd.c_str());
    out = readAll(dir_ / "transcript.txt");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // Runs the skirt sample (examples/skirt.scr on examples/skirt.dxf), saved as `saved` and, when given,
  // pictured as `picture`; answers the exit code, the transcript in `out`.
  int runSkirtSample(const fs::path& saved, std::string& out, const fs::path& picture = {}) {
    std::string args = "'" + (source_ / "examples" / "skirt.dxf").string() + "' --script '" +
                       (source_ / "examples" / "skirt.scr").string() + "' --save '" + saved.string() + "'";
    if (!picture.empty()) args += " --render '" + picture.string() + "'";
    return run(args, out);
  }
  // The outside reader's verdict: ezdxf opens the file and its audit finds no error.
  static std::string outsideCheck(const fs::path& dxf) {
    std::string cmd =
        "/usr/bin/python3 -c \"import sys, ezdxf; d = ezdxf.readfile(sys.argv[1]); a = d.audit(); "
        "print('errors', len(a.errors)); print(' '.join(e.dxftype() for e in d.modelspace()))\" '" +
        dxf.string() + "' 2>&1";
    return runShell(cmd);
  }
  fs::path build_, source_, dir_;
};

}  // namespace
