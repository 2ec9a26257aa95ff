/*
 * Tests the cache of winnable rates per layout. ParseWinnableCache and FormatWinnableCache convert
 * between entries and text made of a header line plus one line per layout: a 16-digit hex hash,
 * the number of deals, three counts and the name. LayoutContentHash gives the key from the tile
 * places, and WinnableCache reads and rewrites the file on disk. The fixture's folder name holds
 * the process id and the test name, and TearDown restores owner permissions before removing it,
 * because one test makes the folder read-only.
 */
#include "persist/winnable_cache.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace tavoru {
namespace {

namespace fs = std::filesystem;

constexpr uint64_t kHashA = 0x0123456789abcdefull, kHashB = 0xfedcba9876543210ull;
const std::string kHeader = std::string(kWinnableCacheHeader) + "\n";
// 970 + 28 + 2 = 1000, matching the deal count. The name runs to the line end, so it may contain
// spaces.
const std::string kGoodLine = "0123456789abcdef 1000 970 28 2 Traditional.lay\n";

class WinnableCacheFile : public ::testing::Test {
 protected:
  fs::path dir, file;
  void SetUp() override {
    dir = fs::temp_directory_path() / ("tavoru_winnable_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    file = dir / kWinnableCacheFile;
  }
  void TearDown() override {
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(dir);
  }
  void put(const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }
  // Reading in binary returns the exact bytes, CRs included, for comparison with the expected
  // text.
  std::string slurp() {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

// Text without the exact header gives no entries at all. Under a good header, only the bad lines
// are dropped, and when a layout appears twice the later line wins. A blank line and a
// 5000-character junk line do not stop the good line from being kept.
TEST(WinnableCacheText, KeepsTheLinesItCanReadAndDropsTheOthers) {
  // One character over the name limit, so the line holding it must be refused.
  const std::string longName(kWinnableCacheMaxName + 1, 'n');
  struct Case {
    const char* what;
    std::string text;
    std::vector<WinnableEntry> expected;
  } cases[] = {
      {"empty", "", {}},
      {"header only", kHeader, {}},
      {"no header", kGoodLine, {}},
      {"another header", "Tavoru winnable rates 2\n" + kGoodLine, {}},
      {"binary", std::string("\0\xff\x01\n\x80\x81", 6), {}},
      {"good", kHeader + kGoodLine, {{"Traditional.lay", kHashA, {970, 28, 2}}}},
      {"CR LF and no last line end", kHeader + "fedcba9876543210 1000 1 999 0 My layout.lay\r\n" + kGoodLine.substr(0, kGoodLine.size() - 1),
       {{"My layout.lay", kHashB, {1, 999, 0}}, {"Traditional.lay", kHashA, {970, 28, 2}}}},
      {"the later line of a layout wins", kHeader + kGoodLine + "fedcba9876543210 1000 1000 0 0 Traditional.lay\n",
       {{"Traditional.lay", kHashB, {1000, 0, 0}}}},
      {"bad lines among good ones",
       kHeader + "0123456789abcdef 1000 970 28 3 A.lay\n"   // counts do not add up
           + "0123456789abcdef 999 970 28 1 B.lay\n"        // another number of deals
           + "0123456789abcdef 1000 -1 1000 1 C.lay\n"      // negative
           + "0123456789abcdeg 1000 970 28 2 D.lay\n"       // not hex
           + "0123456789abcde 1000 970 28 2 E.lay\n"        // short hash
           + "0123456789abcdef 1000 970 28 2\n"             // no name
           + "0123456789abcdef 1000 970 28 2 \n"            // blank name
           + "0123456789abcdef 1000 970 28 2 F\x01.lay\n"   // control character
           + "0123456789abcdef 1000 970 28 2 " + longName + "\n"
           + "0123456789abcdef  1000 970 28 2 G.lay\n"      // two blanks
           + "0123456789abcdef 1000 970 28 99999999999 H.lay\n"
           + "\n" + kGoodLine + std::string(5000, 'x') + "\n",
       {{"Traditional.lay", kHashA, {970, 28, 2}}}},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseWinnableCache(c.text), c.expected) << c.what;
}

// The hash is written as 16 zero-padded lowercase hex digits (7 becomes 0000000000000007), and the
// deal count as the sum of the counts (0 + 1000 + 0 = 1000). A name ending in a space survives the
// round trip.
TEST(WinnableCacheText, WritesWhatItReads) {
  const std::vector<WinnableEntry> entries = {{"Traditional.lay", kHashA, {970, 28, 2}},
                                              {"with spaces .shp", 7, {0, 1000, 0}}};
  const std::string text = FormatWinnableCache(entries);
  EXPECT_EQ(text, kHeader + kGoodLine + "0000000000000007 1000 0 1000 0 with spaces .shp\n");
  EXPECT_EQ(ParseWinnableCache(text), entries);
}

// Only positions count. Another byte at the same place keeps the hash, while an added tile or a
// moved tile changes it.
TEST(WinnableCacheText, TheHashFollowsThePlacesOnly) {
  LayoutMap a, b;
  a.set(3, 4, 1, 1);
  b.set(3, 4, 1, 7);  // another byte, the same place
  EXPECT_EQ(LayoutContentHash(a), LayoutContentHash(b));
  b.set(4, 4, 1, 1);
  EXPECT_NE(LayoutContentHash(a), LayoutContentHash(b));
  LayoutMap moved;
  moved.set(4, 4, 1, 1);
  EXPECT_NE(LayoutContentHash(a), LayoutContentHash(moved));
}

TEST_F(WinnableCacheFile, StoresAndFindsByLayoutAndContent) {
  WinnableCache cache(file.string());
  EXPECT_FALSE(cache.Find("Traditional.lay", kHashA));  // no file yet
  std::string error;
  // Store writes the file at once, as the exact-bytes check after it shows.
  ASSERT_TRUE(cache.Store("Traditional.lay", kHashA, {970, 28, 2}, error)) << error;
  EXPECT_EQ(slurp(), kHeader + kGoodLine);
  // Another cache on the same file: as a second running copy would see it.
  WinnableCache other(file.string());
  EXPECT_EQ(other.Find("Traditional.lay", kHashA), (WinnableCounts{970, 28, 2}));
  // The same places under another name share the rate.
  EXPECT_EQ(other.Find("Copy.lay", kHashA), (WinnableCounts{970, 28, 2}));
  EXPECT_FALSE(other.Find("Traditional.lay", kHashB));
  // A changed layout replaces its line; what another copy wrote meanwhile stays.
  ASSERT_TRUE(other.Store("Other.lay", kHashB, {1, 999, 0}, error)) << error;
  ASSERT_TRUE(cache.Store("Traditional.lay", kHashB + 1, {500, 500, 0}, error)) << error;
  EXPECT_EQ(ParseWinnableCache(slurp()), (std::vector<WinnableEntry>{{"Other.lay", kHashB, {1, 999, 0}},
                                                                   {"Traditional.lay", kHashB + 1, {500, 500, 0}}}));
  EXPECT_FALSE(cache.Find("Traditional.lay", kHashA));
  // Counts that are not of the rate's deals, or a name one line cannot hold, are refused.
  EXPECT_FALSE(cache.Store("Traditional.lay", kHashA, {970, 28, 1}, error));
  EXPECT_FALSE(cache.Store("Two\nlines.lay", kHashA, {970, 28, 2}, error));
  EXPECT_FALSE(cache.Store("", kHashA, {970, 28, 2}, error));
  EXPECT_EQ(ParseWinnableCache(slurp()).size(), 2u);
}

// Each damaged file reads as holding no entries. The next Store replaces it with just the header
// and the new line. The last case is refused for size alone, although every line in it parses.
TEST_F(WinnableCacheFile, DamagedOrStrangeFilesAreStartedOver) {
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"binary", std::string("\x7f" "ELF\0\0\xff\xfe", 8)},
      {"huge", kHeader + std::string(kWinnableCacheMaxBytes + 10, '7')},
      {"huge of good lines", kHeader + [] {
         std::string s;
         while (s.size() <= kWinnableCacheMaxBytes) s += kGoodLine;
         return s;
       }()},
  };
  for (const Case& c : cases) {
    put(c.bytes);
    WinnableCache cache(file.string());
    EXPECT_FALSE(cache.Find("Traditional.lay", kHashA)) << c.what;
    std::string error;
    ASSERT_TRUE(cache.Store("Mine.lay", kHashB, {1, 999, 0}, error)) << c.what << ": " << error;
    EXPECT_EQ(slurp(), kHeader + "fedcba9876543210 1000 1 999 0 Mine.lay\n") << c.what;
  }
}

// With the cache full, one more Store drops the first line (Layout 0.lay) and adds the new one at
// the end, so the file runs from oldest to newest.
TEST_F(WinnableCacheFile, NeverGrowsBeyondItsCap) {
  std::vector<WinnableEntry> many;
  for (size_t i = 0; i < kWinnableCacheMaxEntries; ++i)
    many.push_back({"Layout " + std::to_string(i) + ".lay", i, {1, 999, 0}});
  put(FormatWinnableCache(many));
  WinnableCache cache(file.string());
  std::string error;
  ASSERT_TRUE(cache.Store("Newest.lay", kHashA, {970, 28, 2}, error)) << error;
  const auto kept = ParseWinnableCache(slurp());
  ASSERT_EQ(kept.size(), kWinnableCacheMaxEntries);
  EXPECT_EQ(kept.front().layout, "Layout 1.lay");  // the oldest went
  EXPECT_EQ(kept.back().layout, "Newest.lay");

  // Long names: the oldest lines go until the file fits.
  many.clear();
  for (size_t i = 0; i < kWinnableCacheMaxEntries; ++i)
    many.push_back({std::to_string(i) + std::string(kWinnableCacheMaxName - 10, 'n'), i, {1, 999, 0}});
  std::string text = kHeader;
  for (const auto& e : many) text += FormatWinnableCache({e}).substr(kHeader.size());
  // The file is cut at the cap, leaving a partial last line.
  put(text.substr(0, kWinnableCacheMaxBytes));  // a file at the cap, last line cut
  ASSERT_TRUE(cache.Store("Newest.lay", kHashA, {970, 28, 2}, error)) << error;
  EXPECT_LE(fs::file_size(file), kWinnableCacheMaxBytes);
  EXPECT_EQ(ParseWinnableCache(slurp()).back().layout, "Newest.lay");
}

// A bad file only means nothing is kept. A folder or a FIFO at the path reads as no entry, and
// Store returns false while leaving it in place.
TEST_F(WinnableCacheFile, WhatCannotBeWrittenIsOnlyNotKept) {
  std::string error;
  // A folder where the file should be: left alone.
  fs::create_directories(file);
  WinnableCache cache(file.string());
  EXPECT_FALSE(cache.Find("Traditional.lay", kHashA));
  EXPECT_FALSE(cache.Store("Traditional.lay", kHashA, {970, 28, 2}, error));
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(fs::is_directory(file));
  fs::remove(file);
  // A pipe is never opened for reading (which would block) nor replaced.
  ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
  WinnableCache fifo(file.string());
  EXPECT_FALSE(fifo.Find("Traditional.lay", kHashA));
  EXPECT_FALSE(fifo.Store("Traditional.lay", kHashA, {970, 28, 2}, error));
  EXPECT_TRUE(fs::is_fifo(file));
  fs::remove(file);
  // A folder that cannot be written to.
  if (::geteuid() != 0) {
    // Read and execute only: nothing can be created in the folder. Root would ignore this, which
    // is why the block is skipped for root.
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    WinnableCache locked(file.string());
    error.clear();
    EXPECT_FALSE(locked.Store("Traditional.lay", kHashA, {970, 28, 2}, error));
    EXPECT_NE(error.find(kWinnableCacheFile), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace tavoru
