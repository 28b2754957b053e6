// PiecesE2ETest.cpp: krojacad runs the skirt sample — three pieces made with "Kroja:Form" in a drawing
// whose layers are three sizes — and the saved drawing is read back by an outside DXF reader.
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
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string runShell(const std::string& cmd) {
  std::string result;
  if (FILE* p = popen(cmd.c_str(), "r")) {
    char buf[512];
    while (fgets(buf, sizeof buf, p)) result += buf;
    pclose(p);
  }
  return result;
}

// What the outside reader sees: the audit, the groups with their sizes, the piece records' extended data
// and the layers.
constexpr const char* kReader = R"(
import sys, ezdxf
d = ezdxf.readfile(sys.argv[1])
print('errors', len(d.audit().errors))
for name, g in d.groups:
    print('group', name, len(g))
kroja = d.rootdict.get('Kroja')
for key, rec in kroja.items():
    tags = rec.get_xdata('KrojaPart')
    print('record', key, ' '.join(str(t.value) for t in tags))
print('layers', ' '.join(sorted(l.dxf.name for l in d.layers)))
print('inserts', sum(1 for e in d.modelspace() if e.dxftype() == 'INSERT'))
)";

TEST(PiecesE2E, SkirtSampleMakesGradedPiecesThatAnOutsideReaderOpens) {
  fs::path build = env("KROJA_BUILD_DIR");
  if (build.empty()) build = fs::read_symlink("/proc/self/exe").parent_path().parent_path();
  fs::path source = env("KROJA_SOURCE_DIR");
  if (source.empty()) source = fs::path(__FILE__).parent_path().parent_path().parent_path().parent_path();
  ASSERT_TRUE(fs::exists(build / "bin" / "krojacad")) << build;
  const fs::path dir = fs::temp_directory_path() / ("kroja-e2e-pieces-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path dxf = dir / "skirt.dxf", png = dir / "skirt.png", reader = dir / "reader.py";
  std::ofstream(reader) << kReader;

  const std::string cmd = "KROJA_REGISTRY='" + (build / "registry.txt").string() + "' KROJA_APPDATA='" +
                          (dir / "appdata").string() + "' '" + (build / "bin" / "krojacad").string() + "' '" +
                          (source / "examples" / "skirt.dxf").string() + "' --script '" + (source / "examples" / "skirt.scr").string() + "' --save '" +
                          dxf.string() + "' --render '" + png.string() + "' > '" + (dir / "out.txt").string() +
                          "' 2>&1 < /dev/null";
  const int status = std::system(cmd.c_str());
  const std::string transcript = readAll(dir / "out.txt");
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << transcript;
  EXPECT_EQ(transcript.find("Kroja:Form: "), std::string::npos) << transcript;  // not the pending-command line

  const std::string seen = runShell("/usr/bin/python3 '" + reader.string() + "' '" + dxf.string() + "' 2>&1");
  EXPECT_NE(seen.find("errors 0"), std::string::npos) << seen;
  for (const char* line : {"group Front|0 8", "group Front|38 8", "group Front|40 8", "group Front|42 8",
                           "group Back|0 8", "group Back|42 8", "group Waistband|0 5", "group Waistband|42 5",
                           "record Front Front 1 1", "record Back Back 1 1",
                           "record Waistband Waistband 0 1", "layers 0 40 42 DEFPOINTS ^38",
                           "inserts 48"}) {
    EXPECT_NE(seen.find(line), std::string::npos) << line << "\n" << seen;
  }
  const std::string picture = readAll(png);
  ASSERT_GT(picture.size(), 8u);
  EXPECT_EQ(picture.substr(1, 3), "PNG");
  if (!::testing::Test::HasFailure()) fs::remove_all(dir);
}

}  // namespace
