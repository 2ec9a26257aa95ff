#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "persist/startup.h"
#include "support/fake_host.h"

namespace tavoru {
namespace {

namespace fs = std::filesystem;

// Sets an environment variable for one test and puts the old value back.
class EnvVar {
 public:
  EnvVar(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
  ~EnvVar() {
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

class ProgramDirsTest : public ::testing::Test {
 protected:
  fs::path root;
  void SetUp() override {
    root = fs::temp_directory_path() /
           ("tavoru_dirs_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(root);
    fs::create_directories(root / "home");
  }
  void TearDown() override { fs::remove_all(root); }
  std::string at(const std::string& rel) const { return (root / rel).string(); }
  // An installed tree: the programs in usr/games, the content in usr/share/games/tavoru.
  void install() {
    fs::create_directories(root / "usr/games");
    fs::create_directories(root / "usr/share/games/tavoru/Layouts");
  }
};

// An installed copy writes only into the player's folders, also when its
// content could be written (as root can), so that removing the package
// leaves nothing of a player behind in it.
TEST_F(ProgramDirsTest, InstalledCopyUsesThePlayersFoldersEvenWhereItCouldWrite) {
  install();
  ASSERT_EQ(::access(at("usr/share/games/tavoru").c_str(), W_OK), 0);
  struct Case {
    const char* config;
    const char* data;
    std::string wantConfig, wantData;
  };
  const Case cases[] = {
      {nullptr, nullptr, at("home/.config/tavoru/"), at("home/.local/share/tavoru/")},
      {"/xdg/conf", "/xdg/data", "/xdg/conf/tavoru/", "/xdg/data/tavoru/"},
      // Relative values are not valid and count as unset.
      {"conf", "data", at("home/.config/tavoru/"), at("home/.local/share/tavoru/")},
      {"", "", at("home/.config/tavoru/"), at("home/.local/share/tavoru/")},
  };
  EnvVar home("HOME", at("home").c_str());
  for (const Case& c : cases) {
    EnvVar config("XDG_CONFIG_HOME", c.config);
    EnvVar data("XDG_DATA_HOME", c.data);
    const ProgramDirs d = FindProgramDirs(at("usr/games"));
    EXPECT_EQ(d.program, at("usr/share/games/tavoru/"));
    EXPECT_EQ(d.config, c.wantConfig) << (c.config ? c.config : "(unset)");
    EXPECT_EQ(d.data, c.wantData) << (c.data ? c.data : "(unset)");
  }
}

TEST_F(ProgramDirsTest, PortableCopyKeepsEverythingBesideItsContent) {
  install();
  // Content beside the executable wins over an installed tree around it.
  fs::create_directories(root / "usr/games/Layouts");
  const ProgramDirs d = FindProgramDirs(at("usr/games"));
  EXPECT_EQ(d.program, at("usr/games/"));
  EXPECT_EQ(d.config, d.program);
  EXPECT_EQ(d.data, d.program);
}

TEST_F(ProgramDirsTest, WithoutHomeTheAccountsHomeDirectoryIsUsed) {
  install();
  EnvVar home("HOME", nullptr);
  EnvVar config("XDG_CONFIG_HOME", nullptr);
  const passwd* account = ::getpwuid(::getuid());
  if (!account || !account->pw_dir || !*account->pw_dir) GTEST_SKIP() << "no home directory in the user database";
  EXPECT_EQ(FindProgramDirs(at("usr/games")).config, std::string(account->pw_dir) + "/.config/tavoru/");
}

// What the player's directories of an installed copy need before the first
// save: the tool and the window make them the same way.
TEST_F(ProgramDirsTest, PlayersFoldersAreMadeOnlyApartFromTheContent) {
  testing::FakeHost host;
  Core core(host);
  core.programDir = at("content/");
  core.configDir = at("home/config/");
  core.dataDir = at("home/data/");
  fs::create_directories(root / "content");
  MakePlayerDirs(core);
  for (const char* dir : {"home/config", "home/data/Savegame", "home/data/Layouts"})
    EXPECT_TRUE(fs::is_directory(root / dir)) << dir;
  core.configDir = core.dataDir = core.programDir;
  MakePlayerDirs(core);
  EXPECT_FALSE(fs::exists(root / "content/Layouts"));
}

}  // namespace
}  // namespace tavoru
