// The three built-in sound effects: the exact WAVE layout the players
// expect, and sounds that are heard without clipping or clicking.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "audio_content/smf_reader.h"

namespace fs = std::filesystem;

namespace {

const fs::path kSounds = fs::path(TAVORU_BINARY_DIR) / "resources" / "sounds";

struct Effect {
  const char* file;
  uint32_t dataBytes;
};
// The data lengths are in bytes. At two bytes per sample, they are 495, 4005 and 749 samples.
constexpr Effect kEffects[] = {{"SELECT.wav", 990}, {"DONE.wav", 8010}, {"NOWAY.wav", 1498}};

// Reads a little-endian value, starting from the highest byte, and at() throws on a read past the
// end.
uint32_t Le(const std::vector<uint8_t>& b, size_t at, int n) {
  uint32_t v = 0;
  for (int i = n - 1; i >= 0; --i) v = (v << 8) | b.at(at + i);
  return v;
}

std::string Tag(const std::vector<uint8_t>& b, size_t at) { return std::string(b.begin() + at, b.begin() + at + 4); }

std::vector<int> Samples(const std::vector<uint8_t>& b) {
  std::vector<int> s;
  // The signed 16-bit samples start right after the 44-byte header.
  for (size_t i = 44; i + 1 < b.size(); i += 2) s.push_back(static_cast<int16_t>(Le(b, i, 2)));
  return s;
}

}  // namespace

TEST(SoundEffects, MonoSixteenBitWaveWithExactDataLength) {
  for (const Effect& e : kEffects) {
    SCOPED_TRACE(e.file);
    const auto b = audio_test::ReadBytes((kSounds / e.file).string());
    ASSERT_EQ(b.size(), 44 + e.dataBytes);
    EXPECT_EQ(Tag(b, 0), "RIFF");
    // The RIFF size counts everything after the first 8 bytes, which is 44 - 8 + the data length.
    EXPECT_EQ(Le(b, 4, 4), 36 + e.dataBytes);
    EXPECT_EQ(Tag(b, 8), "WAVE");
    EXPECT_EQ(Tag(b, 12), "fmt ");
    EXPECT_EQ(Le(b, 16, 4), 16u);
    EXPECT_EQ(Le(b, 20, 2), 1u) << "PCM";
    EXPECT_EQ(Le(b, 22, 2), 1u) << "mono";
    EXPECT_EQ(Le(b, 24, 4), 11025u);
    // 11025 samples per second × 2 bytes per mono 16-bit sample gives 22050.
    EXPECT_EQ(Le(b, 28, 4), 22050u) << "bytes per second";
    EXPECT_EQ(Le(b, 32, 2), 2u) << "block align";
    EXPECT_EQ(Le(b, 34, 2), 16u) << "bits per sample";
    EXPECT_EQ(Tag(b, 36), "data");
    EXPECT_EQ(Le(b, 40, 4), e.dataBytes);
  }
}

TEST(SoundEffects, AudibleWithoutClippingOrClicks) {
  for (const Effect& e : kEffects) {
    SCOPED_TRACE(e.file);
    const auto s = Samples(audio_test::ReadBytes((kSounds / e.file).string()));
    ASSERT_EQ(s.size(), e.dataBytes / 2);
    double energy = 0;
    int peak = 0;
    for (int v : s) {
      energy += static_cast<double>(v) * v;
      peak = std::max(peak, std::abs(v));
    }
    // The RMS is taken over the whole sound, in 16-bit units.
    EXPECT_GT(std::sqrt(energy / s.size()), 1000.0) << "too quiet to hear";
    // 32767 * 9 / 10 is 29490 in integer arithmetic, about 90% of full scale.
    EXPECT_LT(peak, 32767 * 9 / 10) << "no headroom: it would clip";
    // A sound that starts or stops away from zero clicks.
    EXPECT_LT(std::abs(s.front()), 330);
    EXPECT_LT(std::abs(s.back()), 330);
  }
}

TEST(SoundEffects, BuiltIntoTheProgramAsResources) {
  for (const Effect& e : kEffects) {
    SCOPED_TRACE(e.file);
    // Each file must be present under :/sounds/ in the Qt resources of this executable and match
    // the built file byte for byte.
    QFile resource(QString(":/sounds/") + e.file);
    ASSERT_TRUE(resource.open(QIODevice::ReadOnly));
    const QByteArray inside = resource.readAll();
    const auto outside = audio_test::ReadBytes((kSounds / e.file).string());
    EXPECT_EQ(std::vector<uint8_t>(inside.begin(), inside.end()), outside);
  }
}
