// KrojaCadOptions.cpp: parsing krojacad's arguments.
#include "app/KrojaCadOptions.h"

const char* krojaCadUsage() {
  return "usage: krojacad [DRAWING.dxf] [--script FILE] [--save OUT.dxf] [--render OUT.svg|.png|.pdf] "
         "[--lang pl|en]\n";
}

bool parseKrojaCadOptions(const std::vector<std::string>& args, KrojaCadOptions& o, std::string& error) {
  struct Valued {
    const char* name;
    std::string* value;
  } valued[] = {{"--script", &o.script}, {"--save", &o.save}, {"--render", &o.render}, {"--lang", &o.lang}};
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "-h" || a == "--help") {
      o.help = true;
      continue;
    }
    bool matched = false;
    for (auto& v : valued) {
      if (a != v.name) continue;
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      *v.value = args[++i];
      matched = true;
    }
    if (matched) continue;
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
  return true;
}
