// The tracker modules of Musics/: classic four-channel "M.K." files whose
// sizes add up, whose cells name real samples and notes, and that carry a tune.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <set>
#include <string>

#include "audio_content/smf_reader.h"

namespace fs = std::filesystem;

namespace {

const fs::path kMusic = fs::path(TAVORU_PROGRAM_DIR) / "Musics";
// The header is 20 title bytes, 31 sample records of 30 bytes, the song length byte, one more
// byte, 128 order entries and 4 tag bytes, which totals 1084.
constexpr size_t kHeader = 1084;  // title, 31 sample records, order table, tag

// C-1 .. B-3 at finetune 0.
constexpr std::array<int, 36> kPeriods = {856, 808, 762, 720, 678, 640, 604, 570, 538, 508, 480, 453,
                                          428, 404, 381, 360, 339, 320, 302, 285, 269, 254, 240, 226,
                                          214, 202, 190, 180, 170, 160, 151, 143, 135, 127, 120, 113};

// Lists the .mod files in Musics in sorted order. The list is empty when the directory is missing.
std::vector<fs::path> ModuleFiles() {
  std::vector<fs::path> out;
  if (fs::is_directory(kMusic))
    for (const auto& e : fs::directory_iterator(kMusic))
      if (e.is_regular_file() && e.path().extension() == ".mod") out.push_back(e.path());
  std::sort(out.begin(), out.end());
  return out;
}

// Reads a big-endian 16-bit value, and at() throws on a read past the end.
int Be16(const std::vector<uint8_t>& b, size_t at) { return (b.at(at) << 8) | b.at(at + 1); }

struct SampleInfo {
  int words, finetune, volume, loopStart, loopWords;
};

// Sample record i starts at 20 + 30i. After its 22-byte name come the length in words, the
// finetune, the volume, the loop start and the loop length in words.
SampleInfo SampleAt(const std::vector<uint8_t>& b, int i) {
  const size_t at = 20 + static_cast<size_t>(i) * 30 + 22;
  return {Be16(b, at), b[at + 2], b[at + 3], Be16(b, at + 4), Be16(b, at + 6)};
}

int PatternCount(const std::vector<uint8_t>& b) {
  // The stored pattern count is the highest entry in the whole 128-entry order table plus one,
  // including entries beyond the song length.
  return *std::max_element(b.begin() + 952, b.begin() + 1080) + 1;
}

}  // namespace

TEST(Modules, ClassicMkLayoutWithConsistentSizes) {
  const auto files = ModuleFiles();
  EXPECT_GE(files.size(), 2u);
  for (const fs::path& p : files) {
    SCOPED_TRACE(p.filename().string());
    const auto b = audio_test::ReadBytes(p.string());
    ASSERT_GE(b.size(), kHeader);
    EXPECT_EQ(std::string(b.begin() + 1080, b.begin() + 1084), "M.K.");
    const int songLength = b[950];
    EXPECT_TRUE(songLength >= 1 && songLength <= 128);
    // Order entries are pattern indices, limited here to below 64.
    for (int i = 0; i < 128; ++i) EXPECT_LT(b[952 + i], 64) << "order entry " << i;
    const int patterns = PatternCount(b);
    size_t sampleBytes = 0;
    for (int i = 0; i < 31; ++i) {
      SCOPED_TRACE("sample " + std::to_string(i + 1));
      const SampleInfo s = SampleAt(b, i);
      EXPECT_LE(s.finetune, 15);
      EXPECT_LE(s.volume, 64);
      // Loop lengths of 0 or 1 words are not checked against the sample length.
      if (s.loopWords > 1) {
        EXPECT_LE(s.loopStart + s.loopWords, s.words) << "loop past the end";
      }
      sampleBytes += 2 * static_cast<size_t>(s.words);
    }
    // The file must hold the header, then 1024 bytes per pattern (64 rows × 4 channels × 4 bytes),
    // then the sample data, with nothing left over.
    EXPECT_EQ(b.size(), kHeader + 1024 * static_cast<size_t>(patterns) + sampleBytes);
  }
}

TEST(Modules, PatternsPlayATuneOnRealSamples) {
  for (const fs::path& p : ModuleFiles()) {
    SCOPED_TRACE(p.filename().string());
    const auto b = audio_test::ReadBytes(p.string());
    ASSERT_GE(b.size(), kHeader);
    const int patterns = PatternCount(b);
    ASSERT_GE(b.size(), kHeader + 1024 * static_cast<size_t>(patterns));
    std::array<std::set<int>, 4> periods;
    int notes = 0;
    // Cells are stored row by row, four per row, so c % 4 is the channel.
    for (int c = 0; c < patterns * 64 * 4; ++c) {
      const size_t at = kHeader + 4 * static_cast<size_t>(c);
      // The sample number is split between the high nibble of byte 0 and the high nibble of byte
      // 2, while the period is the remaining 12 bits of bytes 0 and 1.
      const int sample = (b[at] & 0xF0) | (b[at + 2] >> 4);
      const int period = ((b[at] & 0x0F) << 8) | b[at + 1];
      if (sample) {
        EXPECT_GT(SampleAt(b, sample - 1).words, 1) << "cell " << c << " names an empty sample";
      }
      if (!period) continue;
      // Only the 36 finetune-0 periods in kPeriods are accepted.
      EXPECT_NE(std::find(kPeriods.begin(), kPeriods.end(), period), kPeriods.end()) << "period " << period;
      periods[c % 4].insert(period);
      ++notes;
    }
    EXPECT_GT(notes, 200);
    size_t widest = 0;
    for (const auto& set : periods) widest = std::max(widest, set.size());
    EXPECT_GE(widest, 8u) << "no channel carries a melody";
    // The instruments are real sounds, not silence.
    size_t at = kHeader + 1024 * static_cast<size_t>(patterns);
    for (int i = 0; i < 31; ++i) {
      const size_t n = 2 * static_cast<size_t>(SampleAt(b, i).words);
      int peak = 0;
      // Bytes are read as signed 8-bit sample values, and the at + k bound stops the scan at the
      // end of the file.
      for (size_t k = 0; k < n && at + k < b.size(); ++k) peak = std::max(peak, std::abs(static_cast<int8_t>(b[at + k])));
      // Samples of one word or none are exempt from the peak check.
      if (n > 2) {
        EXPECT_GE(peak, 64) << "sample " << i + 1 << " is nearly silent";
      }
      at += n;
    }
  }
}
