// BigDrawing.h: the mixed drawings of the big-drawing benchmarks, written at run time by the outside DXF
// library (bench/db/mixed_drawing.py) and kept in the temporary folder for the next run.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

namespace kroja_bench {

// The path of a drawing of `entities` mixed entities, made first when it is not there yet; empty when it
// could not be made.
inline std::string mixedDrawing(int entities) {
  namespace fs = std::filesystem;
  const fs::path path = fs::temp_directory_path() / ("kroja-bench-mixed-" + std::to_string(entities) + ".dxf");
  if (fs::exists(path)) return path.string();
  const fs::path partial = path.string() + ".part";
  const std::string cmd = "/usr/bin/python3 '" KROJA_SOURCE_DIR "/bench/db/mixed_drawing.py' '" + partial.string() +
                          "' " + std::to_string(entities);
  if (std::system(cmd.c_str()) != 0 || !fs::exists(partial)) return {};
  fs::rename(partial, path);
  return path.string();
}

}  // namespace kroja_bench
