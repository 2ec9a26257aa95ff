#include "binary_writer.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace tavoru::gen_audio {

bool WriteFile(const std::string& path, const Bytes& data, std::string& error) {
  // Written beside the target and renamed, so a build that stops half-way
  // never leaves a truncated file that looks finished.
  const std::string temp = path + ".part";
  FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) {
    error = path + ": " + std::strerror(errno);
    return false;
  }
  const bool written = std::fwrite(data.data(), 1, data.size(), f) == data.size();
  const bool closed = std::fclose(f) == 0;
  if (!written || !closed || std::rename(temp.c_str(), path.c_str()) != 0) {
    error = path + ": " + std::strerror(errno);
    std::remove(temp.c_str());
    return false;
  }
  return true;
}

}  // namespace tavoru::gen_audio
