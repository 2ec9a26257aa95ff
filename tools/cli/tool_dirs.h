// The directories the window would use, seen from the running tool: the
// layouts it lists and the player's Layouts folder an import writes into.
#pragma once

#include <filesystem>

#include "persist/startup.h"

namespace tavoru::cli {

inline ProgramDirs WindowDirs() {
  std::error_code ec;
  return FindProgramDirs(std::filesystem::read_symlink("/proc/self/exe", ec).parent_path().string());
}

}  // namespace tavoru::cli
