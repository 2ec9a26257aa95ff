// The generator must give byte-identical files on every run: the build and
// the repository rely on it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "audio_content/smf_reader.h"

namespace fs = std::filesystem;

namespace {

// Returns the bare file names in dir without recursing. A set is used so the comparisons below
// ignore directory order.
std::set<std::string> Names(const fs::path& dir) {
  std::set<std::string> out;
  for (const auto& e : fs::directory_iterator(dir)) out.insert(e.path().filename().string());
  return out;
}

}  // namespace

TEST(AudioGenerator, WritesTheSameBytesOnEveryRun) {
  std::string pattern = (fs::temp_directory_path() / "tavoru-audio-XXXXXX").string();
  // mkdtemp rewrites the trailing XXXXXX of the buffer in place, which is why pattern is passed as
  // writable data and only copied into temp afterwards.
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path temp = pattern;
  // Every path is wrapped in double quotes so that a temp or build directory containing spaces
  // still reaches the generator as one argument.
  const std::string command = std::string("\"") + TAVORU_GEN_AUDIO + "\" --sounds \"" + (temp / "sounds").string() +
                              "\" --music \"" + (temp / "music").string() + "\"";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;

  const fs::path builtSounds = fs::path(TAVORU_BINARY_DIR) / "resources" / "sounds";
  const fs::path builtMusic = fs::path(TAVORU_PROGRAM_DIR) / "Musics";
  const std::set<std::string> sounds = Names(temp / "sounds");
  const std::set<std::string> music = Names(temp / "music");
  // The fresh sounds must be exactly these three names, while the music checks follow whatever
  // names the generator wrote.
  EXPECT_EQ(sounds, (std::set<std::string>{"DONE.wav", "NOWAY.wav", "SELECT.wav"}));
  for (const std::string& n : sounds)
    EXPECT_EQ(audio_test::ReadBytes((temp / "sounds" / n).string()), audio_test::ReadBytes((builtSounds / n).string()))
        << n;
  for (const std::string& n : music) {
    // Only pieces this run produced are compared, so an extra file in Musics that the generator
    // did not write goes unchecked.
    ASSERT_TRUE(fs::exists(builtMusic / n)) << n << " is missing from the build";
    EXPECT_EQ(audio_test::ReadBytes((temp / "music" / n).string()), audio_test::ReadBytes((builtMusic / n).string()))
        << n;
  }
  fs::remove_all(temp);
}
