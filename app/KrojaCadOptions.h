// KrojaCadOptions.h: the command-line options of krojacad.
#pragma once

#include <string>
#include <vector>

struct KrojaCadOptions {
  std::string drawing;  // a DXF file to open; empty: a new drawing
  std::string script;   // answers to run instead of the terminal
  std::string save;     // where to save the drawing at the end
  std::string render;   // .svg, .png or .pdf picture of the drawing at the end
  std::string lang;     // "pl" or "en"; empty: the host setting
  bool serve = false;    // the browser front end instead of the terminal
  std::string port;      // --serve's port; empty: a free one
  bool help = false;
};

// False with `error` set for an unknown option, a missing value or a second drawing.
bool parseKrojaCadOptions(const std::vector<std::string>& args, KrojaCadOptions& options, std::string& error);
const char* krojaCadUsage();
