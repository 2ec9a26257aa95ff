// The generator gives the same bytes on every run, and the build's files are
// exactly what it gives.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "image_files.h"

namespace tiles_test {
namespace {

namespace fs = std::filesystem;

// One of each kind of output: a sheet (BMP and JPEG), the old form, a small
// tileset and a background that scatters seeded stars.
const char* const kSubset[] = {"Ivory", "Vintage", "Kanji", "Starlight"};
const char* const kFiles[] = {"Tilesets/Ivory.bmp", "Tilesets/Vintage.bmp", "Small/Kanji.bmp",
                              "Backgrounds/Starlight.jpg"};
// The forms the program never opens, written under --twins.
const char* const kTwins[] = {"Tilesets/Ivory.jpg", "Backgrounds/Starlight.bmp"};

class Generator : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("tavoru-tiles-" + std::to_string(getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_);
  }
  void TearDown() override { fs::remove_all(root_); }

  int Run(const fs::path& out) {
    std::string cmd = std::string("QT_QPA_PLATFORM=offscreen '") + GEN_TILES_EXE + "' --out '" + out.string() +
                      "' --twins '" + (out / "twins").string() + "'";
    for (const char* name : kSubset) cmd += std::string(" --only ") + name;
    cmd += " 2>/dev/null";
    return std::system(cmd.c_str());
  }

  fs::path root_;
};

TEST_F(Generator, TwoRunsAndTheBuildAgreeByteForByte) {
  ASSERT_EQ(Run(root_ / "a"), 0);
  ASSERT_EQ(Run(root_ / "b"), 0);
  for (const char* file : kFiles) {
    const auto a = ReadBytes((root_ / "a" / file).string());
    const auto b = ReadBytes((root_ / "b" / file).string());
    const auto built = ReadBytes(ProgramDir() + "/" + file);
    ASSERT_FALSE(a.empty()) << file;
    EXPECT_TRUE(a == b) << file << " differs between two runs";
    EXPECT_TRUE(a == built) << file << " differs from the build's copy";
  }
  for (const char* file : kTwins) {
    const auto a = ReadBytes((root_ / "a" / "twins" / file).string());
    ASSERT_FALSE(a.empty()) << file;
    EXPECT_TRUE(a == ReadBytes(TwinsDir() + "/" + file)) << file << " differs from the build's copy";
    EXPECT_FALSE(fs::exists(root_ / "a" / file)) << file << " is in the program directory";
  }
  // --only really limited the run.
  EXPECT_FALSE(fs::exists(root_ / "a" / "Tilesets" / "Ebony.bmp"));
}

TEST_F(Generator, RefusesAMissingOutputDirectoryArgument) {
  const std::string cmd = std::string("'") + GEN_TILES_EXE + "' --only Ivory 2>/dev/null";
  EXPECT_NE(std::system(cmd.c_str()), 0);
}

}  // namespace
}  // namespace tiles_test
