#include "base/file_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>

namespace tavoru {

namespace {

std::string Why(const std::string& path, int err) { return path + ": " + std::strerror(err); }

std::string DirOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// head: the first maxBytes are enough, a longer file is no failure.
template <class Bytes>
FileRead ReadInto(const std::string& path, size_t maxBytes, Bytes& content, bool head = false,
                  uint64_t* fileSize = nullptr) {
  content.clear();
  FileRead r;
  // Non-blocking, so that a FIFO without a writer cannot hold the caller;
  // the type check below refuses it anyway.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    const int err = errno;
    r.status = (err == ENOENT || err == ENOTDIR) ? FileRead::Status::Missing : FileRead::Status::Unreadable;
    r.error = Why(path, err);
    return r;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    r.status = FileRead::Status::Unreadable;
    r.error = path + ": not a regular file";
    return r;
  }
  if (fileSize) *fileSize = static_cast<uint64_t>(st.st_size);
  if (!head && static_cast<unsigned long long>(st.st_size) > maxBytes) {
    ::close(fd);
    r.status = FileRead::Status::TooLarge;
    r.error = path + ": the file is too large";
    return r;
  }
  // One spare byte: the read that finds the end lands in it, so a file that
  // kept its size is read in one piece, without growing (and copying) the
  // buffer.
  content.resize(std::min(maxBytes, static_cast<size_t>(st.st_size)) + 1);
  size_t have = 0;
  for (;;) {
    // The file may have grown since fstat: read on until its end, within the limit.
    if (have == content.size()) {
      if (content.size() >= maxBytes + 1 || (head && have >= maxBytes)) break;
      content.resize(std::min(maxBytes + 1, content.size() * 2));
    }
    const ssize_t n = ::read(fd, content.data() + have, content.size() - have);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int err = errno;
      ::close(fd);
      content.clear();
      r.status = FileRead::Status::Unreadable;
      r.error = Why(path, err);
      return r;
    }
    if (n == 0) break;
    have += static_cast<size_t>(n);
  }
  ::close(fd);
  if (head) have = std::min(have, maxBytes);
  if (have > maxBytes) {
    content.clear();
    r.status = FileRead::Status::TooLarge;
    r.error = path + ": the file is too large";
    return r;
  }
  content.resize(have);
  return r;
}

bool WriteAll(int fd, const char* p, size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, p, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

FileRead ReadFileWhole(const std::string& path, size_t maxBytes, std::string& content) {
  return ReadInto(path, maxBytes, content);
}

FileRead ReadFileWhole(const std::string& path, size_t maxBytes, std::vector<uint8_t>& content) {
  return ReadInto(path, maxBytes, content);
}

std::string TemporaryTarget(const std::string& name) {
  // mkstemp's six characters, after ".<name>."
  constexpr size_t kRandom = 6;
  if (name.size() < 1 + 1 + 1 + kRandom || name.front() != '.') return {};
  const size_t dot = name.size() - kRandom - 1;
  if (name[dot] != '.') return {};
  for (size_t i = dot + 1; i < name.size(); ++i) {
    const char c = name[i];
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return {};
  }
  return name.substr(1, dot - 1);
}

int RemoveStaleTemporaries(const std::string& dir, const std::function<bool(const std::string&)>& own,
                           int minAgeSeconds) {
  DIR* d = ::opendir(dir.c_str());
  if (!d) return 0;
  const time_t now = ::time(nullptr);
  int removed = 0;
  while (const dirent* e = ::readdir(d)) {
    const std::string name = e->d_name;
    const std::string target = TemporaryTarget(name);
    if (target.empty() || !own(target)) continue;
    const std::string path = dir + (dir.empty() || dir.back() == '/' ? "" : "/") + name;
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    if (now - st.st_mtime < minAgeSeconds) continue;
    if (::unlink(path.c_str()) == 0) ++removed;
  }
  ::closedir(d);
  return removed;
}

FileRead ReadFileHead(const std::string& path, size_t maxBytes, std::vector<uint8_t>& content, uint64_t* fileSize) {
  return ReadInto(path, maxBytes, content, true, fileSize);
}

std::string FinalLinkTarget(const std::string& path) {
  std::string p = path;
  // The same bound as the system's own loop detection.
  for (int hops = 0; hops < 40; ++hops) {
    char buf[PATH_MAX];
    const ssize_t n = ::readlink(p.c_str(), buf, sizeof buf - 1);
    if (n < 0) return p;
    const std::string target(buf, static_cast<size_t>(n));
    p = target.front() == '/' ? target : DirOf(p) + "/" + target;
  }
  return p;
}

bool WriteFileWhole(const std::string& path, const void* data, size_t size, std::string& error, Durable durable) {
  // Settings kept as links into another folder stay links: the file they
  // point to is the one replaced.
  const std::string target = FinalLinkTarget(path);
  const std::string dir = DirOf(target);
  const size_t slash = target.rfind('/');
  const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
  // A unique temporary in the same directory: two running copies never
  // share it, and the rename below stays on one file system.
  std::string temp = dir + "/." + base + ".XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) {
    error = Why(path, errno);
    return false;
  }
  struct stat old {};
  const mode_t mode = ::stat(target.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
  bool ok = ::fchmod(fd, mode) == 0 || errno == EPERM;
  ok = ok && WriteAll(fd, static_cast<const char*>(data), size);
  // On the disk before it replaces the old file, so that a crash leaves
  // the old or the new content, never an empty file.
  ok = ok && (durable == Durable::No || ::fsync(fd) == 0);
  int err = ok ? 0 : errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (ok && ::rename(temp.c_str(), target.c_str()) != 0) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    ::unlink(temp.c_str());
    error = Why(path, err ? err : EIO);
    return false;
  }
  if (durable == Durable::No) return true;
  const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

}  // namespace tavoru
