// Whole-file reads and whole-or-nothing writes, the only way the program
// touches its own files.  Reads open regular files only and never block;
// writes go through a uniquely named temporary beside the real target
// (symbolic links are followed), reach the disk, then replace the target.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tavoru {

struct FileRead {
  enum class Status { Ok, Missing, Unreadable, TooLarge } status = Status::Ok;
  std::string error;  // "<path>: why", empty when Ok
  bool ok() const { return status == Status::Ok; }
  // The file is there but could not be taken in whole: it must not be
  // replaced by what the program knows without it.
  bool exists() const { return status != Status::Missing; }
};

// Reads a whole regular file of at most maxBytes.  A FIFO, a device or a
// directory is Unreadable; a missing file (or a missing directory on its
// way) is Missing.
FileRead ReadFileWhole(const std::string& path, size_t maxBytes, std::string& content);
FileRead ReadFileWhole(const std::string& path, size_t maxBytes, std::vector<uint8_t>& content);

// Reads at most the first maxBytes of a regular file (never TooLarge);
// fileSize, when given, receives the whole file's size.
FileRead ReadFileHead(const std::string& path, size_t maxBytes, std::vector<uint8_t>& content,
                      uint64_t* fileSize = nullptr);

// Replaces the file at path (or the file a symbolic link there points to)
// with exactly `size` bytes, or leaves it untouched; false with
// "<path>: why" otherwise.  Durable: on the disk before it replaces the old
// file; a file that need not outlive a crash (a report rewritten every
// second) is only swapped in whole, without waiting for the disk.
enum class Durable { Yes, No };
bool WriteFileWhole(const std::string& path, const void* data, size_t size, std::string& error,
                    Durable durable = Durable::Yes);
inline bool WriteFileWhole(const std::string& path, const std::string& content, std::string& error,
                           Durable durable = Durable::Yes) {
  return WriteFileWhole(path, content.data(), content.size(), error, durable);
}

// The file whose temporary `name` is: "Tavoru.ini" for ".Tavoru.ini.Ab3xZ9"
// (what WriteFileWhole leaves behind when the program is killed mid-write);
// empty when `name` is no such temporary.
std::string TemporaryTarget(const std::string& name);

// Removes from `dir` the temporaries, older than `minAgeSeconds`, of the
// files `own` accepts (by name); a younger one may be another running
// copy's write in progress.  Only regular files go.  Returns how many.
int RemoveStaleTemporaries(const std::string& dir, const std::function<bool(const std::string&)>& own,
                           int minAgeSeconds = 60);

// The file a chain of symbolic links at path ends on (path itself when it
// is no link); the end need not exist.
std::string FinalLinkTarget(const std::string& path);

}  // namespace tavoru
