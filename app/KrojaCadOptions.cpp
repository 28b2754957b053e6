// KrojaCadOptions.cpp: parsing krojacad's arguments.
#include "app/KrojaCadOptions.h"

// Turns the argument list into option fields in one left-to-right pass, then checks the collected
// values against each other, so those checks do not depend on the order in which the options were
// given. The first problem found stops the parse with its message in error, and fields set before
// it keep their values.
const char* krojaCadUsage() {
  return "usage: krojacad [DRAWING.dxf] [--script FILE] [--save OUT.dxf] [--render OUT.svg|.png|.pdf] "
         "[--lang pl|en] [--serve [--port N]]\n";
}

bool parseKrojaCadOptions(const std::vector<std::string>& args, KrojaCadOptions& o, std::string& error) {
  struct Valued {
    const char* name;
    std::string* value;
  } valued[] = {{"--script", &o.script}, {"--save", &o.save}, {"--render", &o.render}, {"--lang", &o.lang},
                {"--port", &o.port}};
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "-h" || a == "--help") {
      o.help = true;
      continue;
    }
    if (a == "--serve") {
      o.serve = true;
      continue;
    }
    bool matched = false;
    for (auto& v : valued) {
      if (a != v.name) continue;
      // The next argument is taken as the value whatever it looks like: "--save --serve" names a
      // file "--serve". A repeated option keeps its last value.
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      *v.value = args[++i];
      matched = true;
    }
    if (matched) continue;
    // A lone "-" has size 1, so it passes this test and is taken as the drawing's name.
    if (a.size() > 1 && a[0] == '-') {
      error = "unknown option " + a;
      return false;
    }
    if (!o.drawing.empty()) {
      error = "only one drawing can be opened";
      return false;
    }
    o.drawing = a;
  }
  if (!o.lang.empty() && o.lang != "pl" && o.lang != "en") {
    error = "--lang takes pl or en";
    return false;
  }
  // The size test must come before std::stoi, which throws on a number too large for int: "100000"
  // is refused for its six digits, "70000" for its value.
  if (!o.port.empty() && (o.port.find_first_not_of("0123456789") != std::string::npos || o.port.size() > 5 ||
                          std::stoi(o.port) > 65535)) {
    error = "--port takes a number from 0 to 65535";
    return false;
  }
  if (!o.port.empty() && !o.serve) {
    error = "--port goes with --serve";
    return false;
  }
  if (o.serve && !o.script.empty()) {
    error = "--serve and --script cannot be used together";
    return false;
  }
  return true;
}
