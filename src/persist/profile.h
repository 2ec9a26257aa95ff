// The profile text format shared by the settings, the hall of fame and the
// language files: [sections], key=value lines, keys matched without regard
// to case.  Every write reaches the disk at once, whole or not at all.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tavoru {

class ProfileFile {
 public:
  ProfileFile() = default;
  // Opens (reads) the file; a missing or unreadable file is simply empty.
  explicit ProfileFile(std::string path) { open(std::move(path)); }
  void open(std::string path);
  void loadText(const std::string& text);  // parse text without a file
  const std::string& path() const { return path_; }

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

 private:
  struct Entry {
    std::string key, value;
  };
  struct Section {
    std::string name;
    std::vector<Entry> entries;
  };
  const Entry* find(const std::string& section, const std::string& key) const;
  Section& sectionFor(const std::string& name);
  bool flush();

  std::string path_;
  std::vector<Section> sections_;
  bool batch_ = false;
  std::string error_;
};

// Case-insensitive equality of ASCII names.
bool SameName(const std::string& a, const std::string& b);

}  // namespace tavoru
