// The layout in use comes back after a restart although the layout list
// changed its order in between: a layout saved during a run is appended to
// the list, and sorted in among the others at the next start.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>

#include "persist/settings.h"
#include "persist/startup.h"
#include "support/fake_host.h"

namespace tavoru {
namespace {

namespace fs = std::filesystem;
using testing::FakeHost;

class LayoutRestore : public ::testing::Test {
 protected:
  FakeHost host;
  fs::path dir;
  ScreenInfo screen{1024, 768};

  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("tavoru_restore_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir);
    for (const char* sub : {"Musics", "Layouts"}) fs::create_directories(dir / sub);
    std::ofstream(dir / "Musics" / "Endless.mid") << "x";
    for (const char* f : {"Arena.lay", "Terraces.lay", "Traditional.lay", "Zigzag.lay", "Argyle.shp"})
      std::ofstream(dir / "Layouts" / f) << "x";
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string programDir() const { return dir.string() + "/"; }
  std::string ini() const { return (dir / "Tavoru.ini").string(); }

  // One run: start-up from the settings file, `during` (the player's acts),
  // then the settings written at close.
  void run(const std::function<void(Core&)>& during) {
    Core core(host);
    core.programDir = programDir();
    ProfileFile file(ini());
    std::string error;
    LoadSettings(core, file, screen, error);
    StartupChoices choices;
    ASSERT_TRUE(ResolveStartup(core, ScanAll(core.programDir, false), "", choices));
    during(core);
    ProfileFile out(ini());
    SettingsAtClose at;
    at.screenWidth = screen.width;
    ASSERT_TRUE(SaveSettings(core, out, at, error)) << error;
  }
  // The file start-up deals from.
  std::string nextStart() {
    std::string file;
    run([&](Core& core) { file = fs::path(core.layoutFile).filename().string(); });
    return file;
  }
};

TEST_F(LayoutRestore, TheLayoutInUseComesBackByName) {
  struct Case {
    const char* name;
    const char* chosen;  // the list entry chosen during the first run
    int otherGame;       // a board code played after it, or 0
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"a layout behind the saved one", "Traditional", 0, "Traditional.lay"},
      {"a .shp layout", "Argyle.shp", 0, "Argyle.shp"},
      {"the layout saved in that run", "Mine", 0, "Mine.lay"},
      {"another game played last", "Zigzag", 1020, "Zigzag.lay"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(ini());
    fs::remove(dir / "Layouts" / "Mine.lay");
    run([&](Core& core) {
      // A layout saved during the run joins the end of the list.
      std::ofstream(dir / "Layouts" / "Mine.lay") << "x";
      core.layoutNames.push_back("Mine");
      const auto& names = core.layoutNames;
      const int number = static_cast<int>(std::find(names.begin(), names.end(), c.chosen) - names.begin());
      ASSERT_LT(number, static_cast<int>(names.size()));
      core.boardNumber = number;
      if (c.otherGame != 0) {
        core.lastSolitaireLayout = number;
        core.boardNumber = c.otherGame;
      }
    });
    EXPECT_EQ(nextStart(), c.expected);
    EXPECT_EQ(nextStart(), c.expected) << "a second restart";
  }
}

// Files written before the name was kept, and names that are gone, still
// find a layout by its number.
TEST_F(LayoutRestore, WithoutAUsableNameTheNumberDecides) {
  struct Case {
    const char* lines;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"BoardNumber=4\n", "Zigzag.lay"},
      {"BoardNumber=4\nLayoutFile=Gone.lay\n", "Zigzag.lay"},
      {"BoardNumber=2\nLayoutFile=\n", "Terraces.lay"},
      {"BoardNumber=2\nLayoutFile=Argyle.shp\n", "Argyle.shp"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    std::ofstream(ini()) << "[Tavoru]\nCurrentVersion=Tavoru 9.42\n" << c.lines;
    EXPECT_EQ(nextStart(), c.expected);
  }
  // "BoardNumber" is still written for the files that rely on it.
  EXPECT_EQ(ProfileFile(ini()).readInt("Tavoru", "BoardNumber", 0), 5);
  EXPECT_EQ(ProfileFile(ini()).readString("Tavoru", "LayoutFile", ""), "Argyle.shp");
}

}  // namespace
}  // namespace tavoru
