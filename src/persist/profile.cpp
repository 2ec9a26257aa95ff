#include "persist/profile.h"

#include <cctype>
#include <climits>

#include "layouts/layout_file.h"

namespace tavoru {

bool SameName(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

namespace {
std::string Trim(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
  return s.substr(b, e - b);
}
}  // namespace

void ProfileFile::open(std::string path) {
  path_ = std::move(path);
  std::string content, error;
  if (ReadWholeFile(path_, kMaxFileBytes, content, error))
    loadText(content);
  else
    sections_.clear();
}

void ProfileFile::loadText(const std::string& text) {
  sections_.clear();
  Section* current = nullptr;
  size_t pos = 0;
  // A byte-order mark at the start is not part of the first line.
  if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) pos = 3;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(pos, end - pos);
    pos = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::string t = Trim(line);
    if (t.empty() || t[0] == ';') continue;
    if (t.front() == '[' && t.back() == ']') {
      current = &sectionFor(Trim(t.substr(1, t.size() - 2)));
      continue;
    }
    const size_t eq = line.find('=');
    if (eq == std::string::npos || !current) continue;
    const std::string key = Trim(line.substr(0, eq));
    if (key.empty()) continue;
    std::string value = line.substr(eq + 1);
    if (value.size() > kMaxValue) value.resize(kMaxValue);
    bool replaced = false;
    for (Entry& e : current->entries)
      if (SameName(e.key, key)) {
        e.value = value;  // the last line of a key wins
        replaced = true;
      }
    if (!replaced) current->entries.push_back({key, value});
  }
}

const ProfileFile::Entry* ProfileFile::find(const std::string& section, const std::string& key) const {
  for (const Section& s : sections_)
    if (SameName(s.name, section))
      for (const Entry& e : s.entries)
        if (SameName(e.key, key)) return &e;
  return nullptr;
}

ProfileFile::Section& ProfileFile::sectionFor(const std::string& name) {
  for (Section& s : sections_)
    if (SameName(s.name, name)) return s;
  sections_.push_back({name, {}});
  return sections_.back();
}

bool ProfileFile::has(const std::string& section, const std::string& key) const { return find(section, key) != nullptr; }

std::string ProfileFile::readString(const std::string& section, const std::string& key, const std::string& def) const {
  const Entry* e = find(section, key);
  return e ? e->value : def;
}

int32_t ProfileFile::readInt(const std::string& section, const std::string& key, int32_t def) const {
  const Entry* e = find(section, key);
  if (!e) return def;
  const std::string v = Trim(e->value);
  if (v.empty()) return def;
  long long result = 0;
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
  if (i == v.size() || v.size() > 11) return def;
  for (; i < v.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(v[i]))) return def;
    result = result * 10 + (v[i] - '0');
  }
  if (negative) result = -result;
  if (result < INT32_MIN || result > INT32_MAX) return def;
  return static_cast<int32_t>(result);
}

bool ProfileFile::readBool(const std::string& section, const std::string& key, bool def) const {
  return readInt(section, key, def ? 1 : 0) != 0;
}

std::vector<std::string> ProfileFile::sections() const {
  std::vector<std::string> out;
  for (const Section& s : sections_) out.push_back(s.name);
  return out;
}

std::vector<std::string> ProfileFile::keys(const std::string& section) const {
  std::vector<std::string> out;
  for (const Section& s : sections_)
    if (SameName(s.name, section))
      for (const Entry& e : s.entries) out.push_back(e.key);
  return out;
}

bool ProfileFile::writeString(const std::string& section, const std::string& key, const std::string& value) {
  Section& s = sectionFor(section);
  std::string v = value.substr(0, kMaxValue);
  // A line break in a value would split it into two lines of the file.
  for (char& c : v)
    if (c == '\r' || c == '\n') c = ' ';
  bool done = false;
  for (Entry& e : s.entries)
    if (SameName(e.key, key)) {
      e.value = v;
      done = true;
      break;
    }
  if (!done) s.entries.push_back({key, v});
  return batch_ ? true : flush();
}

bool ProfileFile::writeInt(const std::string& section, const std::string& key, int32_t value) {
  return writeString(section, key, std::to_string(value));
}

bool ProfileFile::writeBool(const std::string& section, const std::string& key, bool value) {
  return writeString(section, key, value ? "1" : "0");
}

bool ProfileFile::eraseSection(const std::string& section) {
  for (size_t i = 0; i < sections_.size(); ++i)
    if (SameName(sections_[i].name, section)) {
      sections_.erase(sections_.begin() + static_cast<long>(i));
      break;
    }
  return batch_ ? true : flush();
}

bool ProfileFile::commit() {
  batch_ = false;
  return flush();
}

std::string ProfileFile::text() const {
  std::string out;
  for (size_t i = 0; i < sections_.size(); ++i) {
    if (i) out += "\r\n";
    out += "[" + sections_[i].name + "]\r\n";
    for (const Entry& e : sections_[i].entries) out += e.key + "=" + e.value + "\r\n";
  }
  return out;
}

bool ProfileFile::flush() {
  if (path_.empty()) return true;
  std::string error;
  if (WriteFileAtomic(path_, text(), error)) return true;
  error_ = "Unable to write to " + path_;
  return false;
}

}  // namespace tavoru
