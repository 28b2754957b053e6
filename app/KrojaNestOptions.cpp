// KrojaNestOptions.cpp: the command-line options of kroja-nest.
#include "app/KrojaNestOptions.h"

#include <cmath>
#include <cstdlib>

namespace {

// Reads the arguments from left to right, stopping at the first error or at a help option. An
// argument starting with "--" takes the next one as its value, and any other is the instance file.
// The number helpers accept a text only if the conversion uses all of it, so "60s" and an empty
// text are refused. They store their result even when they refuse it, so the options are not meant
// to be used after a false return.
bool ParseDouble(const std::string& text, double& out) {
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  return !text.empty() && *end == 0 && std::isfinite(out) && out >= 0;
}

// strtoull accepts a minus sign and wraps the number, turning "-1" into 18446744073709551615,
// hence the test of the first character.
bool ParseWhole(const std::string& text, std::uint64_t& out) {
  char* end = nullptr;
  out = std::strtoull(text.c_str(), &end, 10);
  return !text.empty() && *end == 0 && text[0] != '-';
}

}  // namespace

bool parseKrojaNestOptions(const std::vector<std::string>& args, KrojaNestOptions& options, std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "-h" || arg == "--help") {
      // Returns at once, so later arguments are not looked at and a missing instance is no error.
      options.help = true;
      return true;
    }
    if (arg.rfind("--", 0) != 0) {
      if (!options.instance.empty()) return error = "more than one instance given", false;
      options.instance = arg;
      continue;
    }
    // Tested before the name is looked up, so an unknown option at the very end is reported as
    // needing a value.
    if (i + 1 >= args.size()) return error = arg + " needs a value", false;
    const std::string& value = args[++i];
    std::uint64_t whole = 0;
    bool ok = true;
    if (arg == "--time") ok = ParseDouble(value, options.time);
    else if (arg == "--gap") ok = ParseDouble(value, options.gap);
    else if (arg == "--threads") ok = ParseWhole(value, whole) && whole >= 1 && whole <= 256, options.threads = int(whole);
    else if (arg == "--seed") ok = ParseWhole(value, options.seed);
    else if (arg == "--rounds")
      ok = ParseWhole(value, whole) && whole >= 1 && whole <= 100000000, options.rounds = int(whole);
    else if (arg == "--out") options.out = value;
    else if (arg == "--svg") options.svg = value;
    else return error = "unknown option " + arg, false;
    if (!ok) return error = "bad value for " + arg + ": " + value, false;
  }
  if (options.instance.empty() && !options.help) return error = "no instance given", false;
  return true;
}

// The defaults quoted in the text, 60 seconds and 2 threads, repeat the initial values in
// KrojaNestOptions and have to change with them.
const char* krojaNestUsage() {
  return "usage: kroja-nest INSTANCE.json [--time S] [--threads N] [--seed K] [--rounds R] [--gap G]"
         " [--out SOLUTION.json] [--svg FILE]\n"
         "  Nests the instance's items in the shortest strip it finds within S seconds (default 60; 0: the first\n"
         "  solution), on N threads (default 2). With R, each thread also stops after R rounds of shortening the\n"
         "  strip, and the same seed and N give the same solution on every run and machine. Progress goes to\n"
         "  standard error; Ctrl-C stops with the best solution so far. The solution goes to SOLUTION.json, or\n"
         "  to standard output.\n";
}
