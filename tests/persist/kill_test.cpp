// A program killed (SIGKILL) while it writes its settings, scores, favourites
// and saved games never leaves one of them empty, cut or mixed: each file
// is always one whole version.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>

#include "base/file_io.h"
#include "persist/profile.h"

namespace tavoru {
namespace {

namespace fs = std::filesystem;

// A version of a profile that says how many keys it holds, all with one value.
void WriteVersion(ProfileFile& p, int n) {
  p.beginBatch();
  p.eraseSection("Keys");
  for (int k = 1; k <= n; ++k) p.writeInt("Keys", "Key" + std::to_string(k), n);
  p.writeInt("Check", "Count", n);
  p.commit();
}

bool WholeVersion(const std::string& path) {
  ProfileFile p(path);
  const int n = p.readInt("Check", "Count", -1);
  if (!p.readError().empty() || n < 1 || static_cast<int>(p.keys("Keys").size()) != n) return false;
  for (int k = 1; k <= n; ++k)
    if (p.readInt("Keys", "Key" + std::to_string(k), -1) != n) return false;
  return true;
}

// A saved game stands for any text file: its last line repeats its length.
std::string GameText(int n) {
  std::string body = "Tavoru 8.0\nSolitaire\n" + std::string(static_cast<size_t>(n) * 7, 'x') + "\n";
  return body + std::to_string(body.size()) + "\n";
}

bool WholeGame(const std::string& path) {
  std::string text;
  if (!ReadFileWhole(path, 1 << 24, text).ok() || text.size() < 2 || text.back() != '\n') return false;
  const size_t cut = text.rfind('\n', text.size() - 2);
  return cut != std::string::npos && text.substr(cut + 1, text.size() - cut - 2) == std::to_string(cut + 1);
}

TEST(KilledWhileWriting, EveryFileStaysOneWholeVersion) {
  const fs::path dir = fs::temp_directory_path() / ("tavoru_kill_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "Savegame");
  const std::string profiles[] = {(dir / "Tavoru.ini").string(), (dir / "Hallfame.ini").string(),
                                  (dir / "Favelay.ini").string()};
  const std::string game = (dir / "Savegame" / "Quicksave.tvr").string();
  for (const std::string& p : profiles) {
    ProfileFile f(p);
    WriteVersion(f, 1);
  }
  std::string error;
  ASSERT_TRUE(WriteFileWhole(game, GameText(1), error));

  std::mt19937 rng(17);
  int broken = 0;
  constexpr int kRuns = 250;
  for (int run = 0; run < kRuns; ++run) {
    const unsigned childSeed = rng();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      std::mt19937 r(childSeed);
      std::vector<ProfileFile> files;
      for (const std::string& p : profiles) files.emplace_back(p);
      for (;;) {
        for (ProfileFile& f : files) WriteVersion(f, 1 + static_cast<int>(r() % 3000));
        std::string e;
        WriteFileWhole(game, GameText(1 + static_cast<int>(r() % 20000)), e);
      }
    }
    ::usleep(200 + rng() % 6000);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    for (const std::string& p : profiles) broken += !WholeVersion(p);
    broken += !WholeGame(game);
  }
  EXPECT_EQ(broken, 0) << "of " << kRuns << " kills";
  fs::remove_all(dir);
}

}  // namespace
}  // namespace tavoru
