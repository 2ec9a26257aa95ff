// The hall of fame attached to the core: what the end of each game hands
// over lands in its table as the table keeps it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "games/hashira.h"
#include "games/memory.h"
#include "persist/hall_of_fame.h"
#include "support/fake_host.h"

namespace tavoru {
namespace {

namespace fs = std::filesystem;
using testing::FakeHost;

class HallHandoverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("tavoru_handover_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    core.programDir = dir.string() + "/";
    core.layoutNames = {"", "Traditional"};
    core.mode = Mode::Welcome;
    host.time = {9, 30, 0, 0, 2026, 11, 12};
    host.now = 5000;
    hall.Attach();
    hall.Read();
    hall.showDialog = [this]() -> std::optional<int> {
      ++dialogs;
      return std::nullopt;
    };
  }
  void TearDown() override { fs::remove_all(dir); }

  // Ends a Hashira game with this score: the entry cell is taken.
  void EndHashira(int32_t score) {
    hashira.MahJonggColumnsClick();
    hashira.hashiraScore = core.elapsedSeconds = score;
    hashira.hashiraPieces.assign(1, Hashira::Piece{});
    for (int r = 0; r < 12; ++r)
      hashira.hashiraPieces.push_back({Hashira::kCell * 2, Hashira::kBottomY - Hashira::kCell * (11.0 - r),
                                       Hashira::kInPlay, r % 2});
    hashira.hashiraPhase = Hashira::kEnter;
    host.now += 12;
    hashira.Timer1timer();
    ASSERT_TRUE(core.gameFinished);
  }

  fs::path dir;
  FakeHost host;
  Core core{host};
  MemoryGame memory{core};
  Hashira hashira{core};
  HallOfFame hall{core};
  int dialogs = 0;
};

TEST_F(HallHandoverTest, AHashiraScoreIsKeptInHundredsOnce) {
  struct Case {
    int32_t score;
    int32_t rank1;       // the stored value at rank 1 afterwards
    int32_t shown;       // what the dialog's list shows for rank 1
  };
  const std::vector<Case> cases = {{12345, 123, 12300},
                                   {450, 123, 12300},  // below rank 1: rank 2
                                   {99, 123, 12300}};  // 0 never enters
  for (const Case& t : cases) {
    SCOPED_TRACE(t.score);
    EndHashira(t.score);
    EXPECT_EQ(hall.Table(board_code::kHashira)[0], MakeRecord("Player1", t.rank1, 1, "12/11/26"));
    EXPECT_EQ(hall.GenerateList(board_code::kHashira).rows[0].result, std::to_string(t.shown));
    EXPECT_EQ(core.mode, Mode::Welcome);
  }
  EXPECT_EQ(hall.Table(board_code::kHashira)[1], MakeRecord("Player1", 4, 1, "12/11/26"));
  EXPECT_EQ(hall.Entry(board_code::kHashira, 3).empty, true);
  EXPECT_EQ(dialogs, 2);
}

TEST_F(HallHandoverTest, AMemoryTimeIsKeptAsItIs) {
  memory.Memory(MemoryStart::Easy);
  // Tiles 4k+1 to 4k+4 are one kind: take them two by two; the last pair
  // is judged 75 seconds in.
  for (int t = 1; t <= 32; t += 2) {
    if (t == 31) host.now = core.startTick + 75 * 1000 - MemoryGame::kRevealTicks * 50;
    core.ChoisitPai(t);
    core.ChoisitPai(t + 1);
    for (int i = 0; i < MemoryGame::kRevealTicks; ++i) {
      host.now += 50;
      core.Temps();
    }
  }
  ASSERT_EQ(core.mode, Mode::Welcome);
  EXPECT_EQ(hall.Table(board_code::kMemoryEasy)[0], MakeRecord("Player1", 75, 0, "12/11/26"));
  EXPECT_EQ(hall.newestRank(), 1);
  EXPECT_EQ(dialogs, 1);
}

}  // namespace
}  // namespace tavoru
