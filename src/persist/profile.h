// The profile text format shared by the settings, the hall of fame and the
// language files: [sections], key=value lines, keys matched without regard
// to case.  Every write reaches the disk at once, whole or not at all.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tavoru {

class ProfileFile {
 public:
  ProfileFile() = default;
  // Opens (reads) the file; a missing file is simply empty.  A file that is
  // there but cannot be read whole also reads as empty, and is then never
  // written over: its old content stays (see readError()).
  explicit ProfileFile(std::string path) { open(std::move(path)); }
  void open(std::string path);
  void loadText(std::string_view text);  // parse text without a file
  const std::string& path() const { return path_; }
  // Why the file could not be read whole ("" when it was, or is missing);
  // while set, every write is refused with this message.
  const std::string& readError() const { return readError_; }

  bool has(const std::string& section, const std::string& key) const;
  std::string readString(const std::string& section, const std::string& key, const std::string& def) const;
  // Decimal, or hexadecimal after "0x"/"0X" when longer than two characters;
  // anything else gives the default.
  int32_t readInt(const std::string& section, const std::string& key, int32_t def) const;
  bool readBool(const std::string& section, const std::string& key, bool def) const;
  std::vector<std::string> sections() const;
  std::vector<std::string> keys(const std::string& section) const;

  // Each write updates the file on disk at once unless a batch is open; false
  // when the system refused (error() then says why).
  bool writeString(const std::string& section, const std::string& key, const std::string& value);
  bool writeInt(const std::string& section, const std::string& key, int32_t value);
  bool writeBool(const std::string& section, const std::string& key, bool value);
  bool eraseSection(const std::string& section);
  // Groups many writes into one file update (ended by commit()).
  void beginBatch() { batch_ = true; }
  bool commit();
  const std::string& error() const { return error_; }
  std::string text() const;

  static constexpr size_t kMaxValue = 1023;
  static constexpr size_t kMaxFileBytes = 8u << 20;
  // A key or section name longer than this is no name of ours.
  static constexpr size_t kMaxName = 1023;
  // Far above what the hall of fame of 999 layouts needs.
  static constexpr size_t kMaxEntries = 200000;

 private:
  struct Entry {
    std::string key, value;
  };
  struct Section {
    std::string name;
    std::vector<Entry> entries;
    std::unordered_map<std::string, size_t> index;  // folded key -> entry
  };
  const Entry* find(const std::string& section, const std::string& key) const;
  const Section* findSection(const std::string& name) const;
  Section& sectionFor(const std::string& name);
  void setEntry(Section& s, std::string key, std::string value);
  void clear();
  bool flush();

  std::string path_;
  std::vector<Section> sections_;  // erased sections leave an empty name
  std::unordered_map<std::string, size_t> sectionIndex_;  // folded name -> section
  size_t entryCount_ = 0;
  bool batch_ = false;
  std::string error_, readError_;
};

// Names and values as a profile file can hold them: no control character,
// a section name that cannot close its brackets early, a key that holds no
// "=" and cannot pass for a section or a comment.  Whatever is asked for,
// only one line is ever written.
std::string ProfileSectionName(std::string_view name);
std::string ProfileKey(std::string_view key);
std::string ProfileValue(std::string_view value);

// Case-insensitive equality of ASCII names.
bool SameName(const std::string& a, const std::string& b);

}  // namespace tavoru
