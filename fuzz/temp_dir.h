// A folder of the fuzz run's own for targets that read and write files: made
// once, removed when the run ends.  `prefix` names it in /tmp.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

inline std::string FuzzTempDir(const char* prefix) {
  static std::string made;
  if (made.empty()) {
    std::string name = std::string("/tmp/") + prefix + ".XXXXXX";
    if (!::mkdtemp(name.data())) std::abort();
    made = name;
    std::atexit([] { std::filesystem::remove_all(made); });
  }
  return made + "/";
}
