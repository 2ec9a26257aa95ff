// The winnable rates already counted, so that a layout is solved once: one
// small text file in the player's data folder, "Winnable.txt", rewritten
// whole on each new rate.  It is only a cache: a line that cannot be read is
// dropped, and a missing, damaged or oversized file is simply started over.
//
//   Tavoru winnable rates 1
//   <content hash, 16 hex digits> <deals> <won> <lost> <unknown> <layout>
//
// <layout> (the rest of the line) names the layout file the rate was
// counted for; the hash is taken over its tile places, which alone decide
// its deals.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/board.h"
#include "engine/winnable_rate.h"

namespace tavoru {

inline constexpr const char* kWinnableCacheFile = "Winnable.txt";
inline constexpr const char* kWinnableCacheHeader = "Tavoru winnable rates 1";
// Beyond these the file is not ours to read, and the oldest lines go.
inline constexpr size_t kWinnableCacheMaxBytes = 256 * 1024;
inline constexpr size_t kWinnableCacheMaxEntries = 1200;
inline constexpr size_t kWinnableCacheMaxName = 255;  // bytes of <layout>

// A 64-bit hash (FNV-1a) of the places of a layout.
uint64_t LayoutContentHash(const LayoutMap& map);

struct WinnableEntry {
  std::string layout;
  uint64_t hash = 0;
  WinnableCounts counts;
  bool operator==(const WinnableEntry&) const = default;
};

// The lines that can be read, oldest first; nothing without the header.
std::vector<WinnableEntry> ParseWinnableCache(std::string_view text);
std::string FormatWinnableCache(const std::vector<WinnableEntry>& entries);

class WinnableCache {
 public:
  // `path`: the cache file.
  explicit WinnableCache(std::string path);

  // Reads the file again (each Find reads it when it has not been read).
  void Load();
  // The counts of kRateDeals deals for this layout and content: the line of
  // that layout first, else any line of the same content.
  std::optional<WinnableCounts> Find(const std::string& layout, uint64_t hash);
  // Adds or replaces the line of `layout` (one per layout) and rewrites the
  // file whole; false (with `error`) when it could not be written.  Counts
  // of another number of deals than kRateDeals are not kept.
  bool Store(const std::string& layout, uint64_t hash, const WinnableCounts& counts, std::string& error);

  const std::string& path() const { return path_; }

 private:
  std::string path_;
  bool loaded_ = false;
  std::vector<WinnableEntry> entries_;
};

}  // namespace tavoru
