// SettingsKillTest.cpp: krojacad killed at random moments while a script makes pieces — the user's copy of
// the construction settings must be whole after every kill: the old copy or the new one, never less.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>

#include <chrono>
#include <random>
#include <thread>
#include <vector>

#include "../../e2e/KrojaCadRun.h"

extern char** environ;

namespace {

// The lines of a settings file the module wrote (UTF-16 of plain ASCII here) or the test wrote (ASCII).
std::vector<std::string> SettingsLines(const fs::path& path) {
  std::string bytes = readAll(path), text;
  if (bytes.starts_with("\xFF\xFE")) {
    for (size_t i = 2; i + 1 < bytes.size(); i += 2) text += bytes[i + 1] == 0 ? bytes[i] : '?';
  } else {
    text = bytes;
  }
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += line + "\n";
  return out;
}

class SettingsKillTest : public KrojaCadRun {
 protected:
  // krojacad on the script, killed after the delay (none: left to finish); answers the elapsed time.
  std::chrono::duration<double> runKilledAfter(const fs::path& script, std::chrono::duration<double> delay,
                                               bool kill) {
    const std::string registry = "KROJA_REGISTRY=" + (dir_ / "registry.txt").string();
    const std::string appdata = "KROJA_APPDATA=" + (dir_ / "appdata").string();
    std::vector<std::string> envs{registry, appdata};
    for (char** e = environ; *e; ++e) {
      if (!std::string(*e).starts_with("KROJA_REGISTRY=") && !std::string(*e).starts_with("KROJA_APPDATA="))
        envs.push_back(*e);
    }
    std::vector<char*> envp;
    for (std::string& e : envs) envp.push_back(e.data());
    envp.push_back(nullptr);
    const std::string program = (build_ / "bin" / "krojacad").string();
    std::string scriptArg = script.string(), flag = "--script";
    char* argv[] = {const_cast<char*>(program.c_str()), flag.data(), scriptArg.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    EXPECT_EQ(spawned, 0);
    if (spawned != 0) return {};
    if (kill) {
      std::this_thread::sleep_for(delay);
      ::kill(pid, SIGKILL);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return std::chrono::steady_clock::now() - start;
  }
};

TEST_F(SettingsKillTest, UserCopySurvivesKillsWhilePiecesAreMade) {
  const fs::path script = dir_ / "pieces.scr";
  {
    std::ofstream out(script);
    for (int i = 0; i < 80; ++i) {
      const int x = (i % 10) * 20, y = (i / 10) * 20;
      out << "PLINE\n" << x << ',' << y << '\n' << x + 10 << ',' << y << '\n' << x + 10 << ',' << y + 10 << '\n'
          << x << ',' << y + 10 << "\nC\nKroja:Form\nW " << x - 1 << ',' << y - 1 << ' ' << x + 11 << ','
          << y + 11 << "\n\nP" << i << "\nJedna\n";
    }
  }
  // A first run writes the user's copy; the user then changes a value, and a key the shipped file has
  // is missing from the copy, so that every run writes it again.
  const auto full = runKilledAfter(script, {}, /*kill=*/false);
  fs::path user;
  for (const auto& entry : fs::recursive_directory_iterator(dir_ / "appdata"))
    if (entry.path().filename() == "Construction.ini") user = entry.path();
  ASSERT_FALSE(user.empty());
  std::vector<std::string> merged = SettingsLines(user), own;
  ASSERT_GT(merged.size(), 5u);
  for (std::string& line : merged)
    if (line.starts_with("NotchSize=")) line = "NotchSize=2.500000";
  own.assign(merged.begin() + 1, merged.end());

  std::mt19937 random(20261225);
  std::uniform_real_distribution<double> moment(0.0, 1.2 * full.count());
  for (int kill = 0; kill < 40; ++kill) {
    std::ofstream(user, std::ios::binary | std::ios::trunc) << Joined(own);
    runKilledAfter(script, std::chrono::duration<double>(moment(random)), /*kill=*/true);
    ASSERT_TRUE(fs::exists(user)) << "kill " << kill;
    const std::vector<std::string> left = SettingsLines(user);
    ASSERT_TRUE(left == own || left == merged) << "kill " << kill << ":\n" << Joined(left);
  }
}

}  // namespace
