// KrojaCadMain.cpp: krojacad's entry point — options, then the session.
#include <cstdio>
#include <string>
#include <vector>

#include "app/KrojaCadOptions.h"
#include "app/KrojaCadSession.h"

// Nothing of the session starts until the arguments parse: a bad one ends with its message and the
// usage on standard error and exit code 2, while help goes to standard output with 0.
int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  KrojaCadOptions options;
  std::string error;
  if (!parseKrojaCadOptions(args, options, error)) {
    std::fprintf(stderr, "krojacad: %s\n%s", error.c_str(), krojaCadUsage());
    return 2;
  }
  if (options.help) {
    std::fputs(krojaCadUsage(), stdout);
    return 0;
  }
  return runKrojaCad(options);
}
