/*
 * Keeps a profile file in memory as sections in first-seen order, each with its entries in
 * insertion order, plus maps from lower-cased names to vector positions for lookups without regard
 * to case. Reading fills these through loadText, and a repeated key overwrites the earlier value.
 * Every write cleans its name and value, then rewrites the whole file through flush unless a batch
 * is open. A file that existed but could not be read whole sets readError_, and flush then refuses
 * every write so the old content survives.
 */
#include "persist/profile.h"

#include <cctype>
#include <climits>

#include "base/file_io.h"
#include "base/text.h"

namespace tavoru {

// Different lengths fail at once; otherwise bytes are compared after tolower.
bool SameName(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

namespace {

std::string_view Trim(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
  return s.substr(b, e - b);
}

// The cast to unsigned keeps UTF-8 bytes (0x80 and up) from counting as control characters.
bool IsControl(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }

// The text is cut to max bytes, then tabs, CR and LF become blanks, so whatever is written stays
// on one line.
std::string OneLine(std::string_view text, size_t max) {
  std::string out(text.substr(0, max));
  for (char& c : out)
    if (IsControl(c)) c = ' ';
  return out;
}

}  // namespace

// Example: " [a]\n" becomes " [a] " through OneLine, "[a]" after Trim, and "_a_" after the bracket
// swap.
std::string ProfileSectionName(std::string_view name) {
  std::string n(Trim(OneLine(name, ProfileFile::kMaxName)));
  // "[x]" must not end before the name does, nor "[[x]" read as "[x".
  for (char& c : n)
    if (c == '[' || c == ']') c = '_';
  return n;
}

std::string ProfileKey(std::string_view key) {
  std::string k(Trim(OneLine(key, ProfileFile::kMaxName)));
  for (char& c : k)
    if (c == '=') c = '_';
  // loadText would read a key starting with '[' as a section header, or one starting with ';' as a
  // comment.
  if (!k.empty() && (k[0] == '[' || k[0] == ';')) k[0] = '_';
  return k;
}

std::string ProfileValue(std::string_view value) { return OneLine(value, ProfileFile::kMaxValue); }

void ProfileFile::clear() {
  sections_.clear();
  sectionIndex_.clear();
  entryCount_ = 0;
}

void ProfileFile::open(std::string path) {
  path_ = std::move(path);
  readError_.clear();
  std::string content;
  const FileRead r = ReadFileWhole(path_, kMaxFileBytes, content);
  if (r.ok()) {
    loadText(content);
    // loadText sets readError_ when the key limit is hit, and the path is added here for the
    // message.
    if (!readError_.empty()) readError_ = path_ + ": " + readError_;
  } else {
    clear();
    // A missing file leaves readError_ empty, so later writes create it; only an existing
    // unreadable file blocks writes.
    if (r.exists()) readError_ = r.error;
  }
}

void ProfileFile::loadText(std::string_view text) {
  clear();
  readError_.clear();
  Section* current = nullptr;
  size_t pos = 0;
  // A byte-order mark at the start is not part of the first line.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") pos = 3;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::string_view t = Trim(line);
    if (t.empty() || t[0] == ';') continue;
    // A header with the same name in any case reuses the earlier section through sectionFor.
    if (t.front() == '[' && t.back() == ']' && t.size() >= 2) {
      current = &sectionFor(std::string(Trim(t.substr(1, t.size() - 2))));
      continue;
    }
    const size_t eq = line.find('=');
    // Lines before the first header have no section and are dropped.
    if (eq == std::string_view::npos || !current) continue;
    const std::string_view key = Trim(line.substr(0, eq));
    if (key.empty() || key.size() > kMaxName) continue;
    // Only new keys raise entryCount_, so repeated keys never reach the limit. Keys read before
    // the break stay, but the error then blocks every write.
    if (entryCount_ >= kMaxEntries) {
      readError_ = "more than " + std::to_string(kMaxEntries) + " keys; the rest was not read";
      break;
    }
    // The last line of a key wins.
    setEntry(*current, std::string(key), std::string(line.substr(eq + 1, kMaxValue)));
  }
}

// Sections removed by eraseSection are gone from sectionIndex_, so they are never found here.
const ProfileFile::Section* ProfileFile::findSection(const std::string& name) const {
  const auto it = sectionIndex_.find(Lower(name));
  return it == sectionIndex_.end() ? nullptr : &sections_[it->second];
}

const ProfileFile::Entry* ProfileFile::find(const std::string& section, const std::string& key) const {
  const Section* s = findSection(section);
  if (!s) return nullptr;
  const auto it = s->index.find(Lower(key));
  return it == s->index.end() ? nullptr : &s->entries[it->second];
}

ProfileFile::Section& ProfileFile::sectionFor(const std::string& name) {
  // A new name is indexed at the position it is about to take at the end of sections_. An existing
  // one keeps its first spelling.
  const auto [it, added] = sectionIndex_.try_emplace(Lower(name), sections_.size());
  if (added) sections_.push_back({name, {}, {}});
  return sections_[it->second];
}

// A repeated key keeps its first spelling and position; only the value changes.
void ProfileFile::setEntry(Section& s, std::string key, std::string value) {
  const auto [it, added] = s.index.try_emplace(Lower(key), s.entries.size());
  if (added) {
    s.entries.push_back({std::move(key), std::move(value)});
    ++entryCount_;
  } else {
    s.entries[it->second].value = std::move(value);
  }
}

bool ProfileFile::has(const std::string& section, const std::string& key) const { return find(section, key) != nullptr; }

std::string ProfileFile::readString(const std::string& section, const std::string& key, const std::string& def) const {
  const Entry* e = find(section, key);
  return e ? e->value : def;
}

int32_t ProfileFile::readInt(const std::string& section, const std::string& key, int32_t def) const {
  const Entry* e = find(section, key);
  if (!e) return def;
  const std::string_view v = Trim(e->value);
  if (v.empty()) return def;
  long long result = 0;
  // Exactly "0x" is too short for this branch and fails as decimal. Hex takes at most 8 digits,
  // read as unsigned: "0xFFFFFFFF" gives -1.
  if (v.size() > 2 && v[0] == '0' && (v[1] == 'x' || v[1] == 'X')) {
    if (v.size() > 10) return def;
    for (size_t i = 2; i < v.size(); ++i) {
      const int d = std::isdigit(static_cast<unsigned char>(v[i])) ? v[i] - '0'
                    : (v[i] >= 'a' && v[i] <= 'f')                ? v[i] - 'a' + 10
                    : (v[i] >= 'A' && v[i] <= 'F')                ? v[i] - 'A' + 10
                                                                  : -1;
      if (d < 0) return def;
      result = result * 16 + d;
    }
    return static_cast<int32_t>(static_cast<uint32_t>(result));
  }
  size_t i = 0;
  const bool negative = v[0] == '-';
  if (v[0] == '-' || v[0] == '+') i = 1;
  // The 11-character cap keeps the value inside long long. A lone sign fails here.
  if (i == v.size() || v.size() > 11) return def;
  for (; i < v.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(v[i]))) return def;
    result = result * 10 + (v[i] - '0');
  }
  if (negative) result = -result;
  // Example: "2147483648" is beyond INT32_MAX and gives the default.
  if (result < INT32_MIN || result > INT32_MAX) return def;
  return static_cast<int32_t>(result);
}

bool ProfileFile::readBool(const std::string& section, const std::string& key, bool def) const {
  // Any non-zero number is true; text that is not a number gives def.
  return readInt(section, key, def ? 1 : 0) != 0;
}

std::vector<std::string> ProfileFile::sections() const {
  std::vector<std::string> out;
  for (const Section& s : sections_)
    if (findSection(s.name) == &s) out.push_back(s.name);
  return out;
}

std::vector<std::string> ProfileFile::keys(const std::string& section) const {
  std::vector<std::string> out;
  if (const Section* s = findSection(section))
    for (const Entry& e : s->entries) out.push_back(e.key);
  return out;
}

bool ProfileFile::writeString(const std::string& section, const std::string& key, const std::string& value) {
  setEntry(sectionFor(ProfileSectionName(section)), ProfileKey(key), ProfileValue(value));
  // Inside a batch the change stays in memory until commit.
  return batch_ ? true : flush();
}

bool ProfileFile::writeInt(const std::string& section, const std::string& key, int32_t value) {
  return writeString(section, key, std::to_string(value));
}

bool ProfileFile::writeBool(const std::string& section, const std::string& key, bool value) {
  return writeString(section, key, value ? "1" : "0");
}

bool ProfileFile::eraseSection(const std::string& section) {
  const auto it = sectionIndex_.find(Lower(ProfileSectionName(section)));
  if (it != sectionIndex_.end()) {
    Section& s = sections_[it->second];
    // The emptied section stays in sections_, so the stored indexes of later sections remain
    // valid. The file is flushed even when no section matched.
    entryCount_ -= s.entries.size();
    s.entries.clear();
    s.index.clear();
    sectionIndex_.erase(it);
  }
  return batch_ ? true : flush();
}

bool ProfileFile::commit() {
  batch_ = false;
  return flush();
}

std::string ProfileFile::text() const {
  std::string out;
  bool first = true;
  for (const Section& s : sections_) {
    if (findSection(s.name) != &s) continue;  // erased
    // Sections are separated by a blank line, and every line ends in CRLF.
    if (!first) out += "\r\n";
    first = false;
    out += "[" + s.name + "]\r\n";
    for (const Entry& e : s.entries) out += e.key + "=" + e.value + "\r\n";
  }
  return out;
}

bool ProfileFile::flush() {
  // Text loaded without a path has nowhere to go, so the write reports success.
  if (path_.empty()) return true;
  if (!readError_.empty()) {
    error_ = readError_;
    return false;
  }
  std::string error;
  if (WriteFileWhole(path_, text(), error)) return true;
  // The system's own message from WriteFileWhole is replaced by this general one.
  error_ = "Unable to write to " + path_;
  return false;
}

}  // namespace tavoru
