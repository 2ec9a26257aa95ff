/*
 * Keeps a text file of layout win counts, keyed by layout name and by a hash of which cells of the
 * layout are filled. The file is a header line followed by one line per layout: the hash as 16 hex
 * digits, the deal count, won, lost and unknown counts, then the name, which runs to the end of
 * the line. Parsing drops malformed lines and keeps the last line for each name, so entries run
 * from oldest to newest. WinnableCache loads lazily on the first Find; Store rereads the file,
 * merges the new entry, trims the oldest entries to the entry and byte limits, and writes
 * everything back.
 */
#include "persist/winnable_cache.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>

#include "base/file_io.h"

namespace tavoru {

namespace {

// A line longer than the longest one Format writes is not ours.
constexpr size_t kMaxLine = kWinnableCacheMaxName + 64;

bool ParseNumber(std::string_view field, int& out) {
  // Nine digits at most always fit an int; from_chars accepts a leading '-', which the out >= 0
  // check turns away.
  if (field.empty() || field.size() > 9) return false;
  const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), out);
  return ec == std::errc() && end == field.data() + field.size() && out >= 0;
}

bool ParseHash(std::string_view field, uint64_t& out) {
  // Exactly 16 hex digits, as FormatLine writes them; letters of either case parse.
  if (field.size() != 16) return false;
  const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), out, 16);
  return ec == std::errc() && end == field.data() + field.size();
}

// A name that one line holds and a reader gives back as written.
bool UsableName(std::string_view name) {
  if (name.empty() || name.size() > kWinnableCacheMaxName) return false;
  if (name.front() == ' ' || name.back() == ' ') return false;
  // Control characters and DEL would break the line format, since a newline or carriage return
  // ends a line when read.
  return std::none_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}

// Splits off the next field before a blank; false when there is none.
bool NextField(std::string_view& rest, std::string_view& field) {
  // "abc 12 x" gives field "abc" and leaves "12 x".
  const size_t blank = rest.find(' ');
  if (blank == std::string_view::npos) return false;
  field = rest.substr(0, blank);
  rest.remove_prefix(blank + 1);
  return true;
}

std::optional<WinnableEntry> ParseLine(std::string_view line) {
  if (line.size() > kMaxLine) return std::nullopt;
  WinnableEntry e;
  std::string_view rest = line, field;
  int deals = 0;
  if (!NextField(rest, field) || !ParseHash(field, e.hash)) return std::nullopt;
  // Only lines counting exactly kRateDeals deals are kept.
  if (!NextField(rest, field) || !ParseNumber(field, deals) || deals != kRateDeals) return std::nullopt;
  if (!NextField(rest, field) || !ParseNumber(field, e.counts.won)) return std::nullopt;
  if (!NextField(rest, field) || !ParseNumber(field, e.counts.lost)) return std::nullopt;
  if (!NextField(rest, field) || !ParseNumber(field, e.counts.unknown)) return std::nullopt;
  // The name is everything after the fifth blank, so inner spaces are allowed; the counts must
  // agree with the stated number of deals.
  if (e.counts.deals() != deals || !UsableName(rest)) return std::nullopt;
  e.layout = std::string(rest);
  return e;
}

std::string FormatLine(const WinnableEntry& e) {
  char head[96];
  // A hash of 31 is written as "000000000000001f", zero-padded to 16 digits, which ParseHash
  // needs.
  std::snprintf(head, sizeof head, "%016llx %d %d %d %d ", static_cast<unsigned long long>(e.hash), e.counts.deals(),
                e.counts.won, e.counts.lost, e.counts.unknown);
  return head + e.layout + "\n";
}

// One line per layout: the later line wins.
void AddEntry(std::vector<WinnableEntry>& entries, WinnableEntry e) {
  // Removing the old line and appending the new one keeps the vector ordered oldest first, which
  // Store relies on when trimming.
  std::erase_if(entries, [&](const WinnableEntry& old) { return old.layout == e.layout; });
  entries.push_back(std::move(e));
}

}  // namespace

uint64_t LayoutContentHash(const LayoutMap& map) {
  uint64_t h = 0xcbf29ce484222325ull;
  for (uint8_t c : map.cells) {
    // Only whether a cell is filled feeds the hash, so two maps hash alike when they have the same
    // size and the same filled cells.
    h ^= c != 0 ? 1u : 0u;  // a place is a place, whatever byte marks it
    h *= 0x100000001b3ull;
  }
  return h;
}

std::vector<WinnableEntry> ParseWinnableCache(std::string_view text) {
  std::vector<WinnableEntry> entries;
  bool first = true;
  while (!text.empty()) {
    const size_t eol = text.find('\n');
    std::string_view line = text.substr(0, eol);
    // A last line without a newline is still taken.
    text.remove_prefix(eol == std::string_view::npos ? text.size() : eol + 1);
    // Windows line endings are accepted.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (first) {
      // A wrong or missing header discards the whole file.
      if (line != kWinnableCacheHeader) return {};
      first = false;
      continue;
    }
    // Bad lines are skipped without ending the read.
    if (auto e = ParseLine(line)) AddEntry(entries, std::move(*e));
  }
  return entries;
}

std::string FormatWinnableCache(const std::vector<WinnableEntry>& entries) {
  std::string text = std::string(kWinnableCacheHeader) + "\n";
  for (const WinnableEntry& e : entries) text += FormatLine(e);
  return text;
}

WinnableCache::WinnableCache(std::string path) : path_(std::move(path)) {}

void WinnableCache::Load() {
  std::string text;
  // Set even when the read fails, so a missing file is not retried on every Find.
  loaded_ = true;
  entries_.clear();
  if (ReadFileWhole(path_, kWinnableCacheMaxBytes, text).ok()) entries_ = ParseWinnableCache(text);
}

std::optional<WinnableCounts> WinnableCache::Find(const std::string& layout, uint64_t hash) {
  if (!loaded_) Load();
  // An exact name-and-hash match comes first; failing that, any entry with the same hash is used,
  // so a renamed copy of the same shape reuses its counts.
  for (const WinnableEntry& e : entries_)
    if (e.layout == layout && e.hash == hash) return e.counts;
  for (const WinnableEntry& e : entries_)
    if (e.hash == hash) return e.counts;
  return std::nullopt;
}

bool WinnableCache::Store(const std::string& layout, uint64_t hash, const WinnableCounts& counts, std::string& error) {
  // Checked before the file is touched, so invalid counts never reach it.
  if (counts.deals() != kRateDeals || counts.won < 0 || counts.lost < 0 || counts.unknown < 0) {
    error = "not the counts of " + std::to_string(kRateDeals) + " deals";
    return false;
  }
  if (!UsableName(layout)) {
    error = "a layout name that one line cannot hold";
    return false;
  }
  // What another running copy may have added since is kept.
  std::string text;
  const FileRead read = ReadFileWhole(path_, kWinnableCacheMaxBytes, text);
  // The file is left alone, and loaded_ is cleared so the next Find reloads it.
  if (read.status == FileRead::Status::Unreadable) {
    // A folder, a pipe or a device of that name is not replaced.
    error = read.error;
    loaded_ = false;
    return false;
  }
  // Any other failed read starts from an empty list, which the write then replaces.
  entries_ = read.ok() ? ParseWinnableCache(text) : std::vector<WinnableEntry>{};
  loaded_ = true;
  AddEntry(entries_, WinnableEntry{layout, hash, counts});
  // The oldest lines make room.
  if (entries_.size() > kWinnableCacheMaxEntries)
    entries_.erase(entries_.begin(), entries_.end() - static_cast<std::ptrdiff_t>(kWinnableCacheMaxEntries));
  text = FormatWinnableCache(entries_);
  // The oldest entries are dropped until the text fits kWinnableCacheMaxBytes, the same cap Load
  // reads with.
  while (text.size() > kWinnableCacheMaxBytes && !entries_.empty()) {
    entries_.erase(entries_.begin());
    text = FormatWinnableCache(entries_);
  }
  std::error_code ec;
  // An error here is ignored; WriteFileWhole reports it if the write fails.
  std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), ec);
  return WriteFileWhole(path_, text, error);
}

}  // namespace tavoru
