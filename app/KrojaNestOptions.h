// KrojaNestOptions.h: the command-line options of kroja-nest.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct KrojaNestOptions {
  std::string instance;  // the instance file to nest
  double time = 60;      // seconds; 0 stops at the first solution
  int threads = 2;
  std::uint64_t seed = 1;
  int rounds = 0;        // above 0: each thread also stops after this many rounds, and the run repeats exactly
  double gap = -1;       // below 0: none given, 0 is used
  std::string out;       // solution JSON; empty: standard output
  std::string svg;       // a picture of the solution
  bool help = false;
};

// False with `error` set for an unknown option, a missing or malformed value, or a missing instance.
bool parseKrojaNestOptions(const std::vector<std::string>& args, KrojaNestOptions& options, std::string& error);
const char* krojaNestUsage();
