/*
 * Exercises the hall of fame end to end: record text and parsing, when a result qualifies, where
 * it is inserted in a ten-rank table, entering results as games end, reading and writing
 * Hallfame.ini, the dialog's board list and listings, and the side panel with its girl picture.
 * The HallTest fixture gives each test its own temporary directory holding one "Spread Out"
 * layout, then wires a FakeHost, a Core, the GameSet and a HallOfFame, and attaches the hall so
 * the core hands it results. Most tests call Read first, directly or through ReadWith, because
 * tables exist only after a read. Results then go through AddHall, EnterHallOfFame or a game's end
 * into Table, Entry, the file and the listings. The fake host supplies the clock and date and
 * records every message and finished-game dialog for the checks.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>

#include "games/game_set.h"
#include "persist/hall_of_fame.h"
#include "persist/settings.h"
#include "support/fake_host.h"

namespace tavoru {
namespace {

namespace fs = std::filesystem;
using testing::FakeHost;

// Binary mode keeps the "\r\n" line ends byte for byte, and any existing file is truncated. The
// temporary stream is flushed and closed at the end of the statement, so the file is complete
// before the next line reads it.
void WriteFile(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

// Sixteen tiles, every one free: a game is won by taking 1-2, 3-4, ...
std::string SpreadLayout() {
  // Coordinates are 1-based: (y - 1) * kColumns + (x - 1). Rows 2 and 6 with x = 2, 6, ..., 30
  // give eight tiles per row, sixteen in all. For example, y = 2 and x = 2 sets index kColumns +
  // 1.
  std::string map(kMapSize, '0');
  for (int y : {2, 6})
    for (int x = 2; x <= 30; x += 4) map[(y - 1) * kColumns + (x - 1)] = '1';
  // Two header lines come before the map, each ending in "\r\n" like the rest of the file.
  return "Tavoru 6.0\r\nSpread Out\r\n" + map + "\r\n";
}

// A section of ten records whose results are the given values.
std::string Section(const std::string& name, const std::vector<int>& results) {
  // Exactly ten Rank keys are always written. Ranks past results.size() get kEmptyRecord, and
  // filled ranks are named P1, P2, ... with 0 as the second field and a fixed date. That is why
  // Entry later reports names such as "P3      ", padded to eight.
  std::string s = "[" + name + "]\r\n";
  for (size_t r = 0; r < 10; ++r)
    s += "Rank" + std::to_string(r + 1) + "=" +
         (r < results.size() ? MakeRecord("P" + std::to_string(r + 1), results[r], 0, "01/02/26") : kEmptyRecord) +
         "\r\n";
  return s;
}

// Each test gets a fresh core, game set and hall over its own directory, so no table or file
// carries over between tests.
class HallTest : public ::testing::Test {
 protected:
  // The order matters: the directory and the layout file must exist before the core is pointed at
  // programDir. Index 0 of layoutNames is empty, so board 1 is "Big Hole" and board 2 is "Spread
  // Out". Only Spread Out has a file on disk.
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id and test name keep concurrent runs and separate tests from sharing a
    // directory. remove_all clears anything a crashed earlier run left behind.
    dir = fs::temp_directory_path() / ("tavoru_hall_" + std::to_string(::getpid()) + "_" + info->name());
    fs::remove_all(dir);
    fs::create_directories(dir / "Layouts");
    WriteFile(dir / "Layouts" / "Spread Out.lay", SpreadLayout());
    core.programDir = dir.string() + "/";
    core.layoutNames = {"", "Big Hole", "Spread Out"};
    core.mode = Mode::Welcome;
    core.options.set(Opt::AnimateTiles, false);
    // The last three fields are year, month and day. Records made in these tests therefore carry
    // the date "12/11/26", as RecordDate shows below.
    host.time = {9, 30, 0, 0, 2026, 11, 12};
    // Attach makes core.hall point at this hall, as the HallHandOver test checks. Without it,
    // results from finished games would not reach the tables.
    hall.Attach();
  }
  void TearDown() override { fs::remove_all(dir); }

  fs::path HallPath() const { return dir / "Hallfame.ini"; }
  // Replaces the file on disk and then rereads it, so every call starts from exactly the given
  // text.
  void ReadWith(const std::string& text) {
    WriteFile(HallPath(), text);
    hall.Read();
  }
  // Wins "Spread Out" in `seconds`.
  void WinSolitaire(int seconds) {
    // Layout 2 has sixteen tiles that are all free, so choosing tiles 1 to 16 in order clears the
    // board in pairs.
    core.LoadlayoutClick(2);
    ASSERT_EQ(core.mode, Mode::Solitaire);
    const uint32_t start = core.startTick;
    for (int t = 1; t <= 16; ++t) core.ChoisitPai(t);
    ASSERT_EQ(core.board.tilesLeft, 0);
    // Ticks are in milliseconds. Setting now to start plus seconds * 1000 and then running Temps
    // ends the game with that time, for example 75 s giving "01:15".
    host.now = start + static_cast<uint32_t>(seconds) * 1000;
    core.Temps();
  }
  std::string FileRecord(const std::string& section, int rank) const {
    // A fresh ProfileFile reads the file from disk, so the check sees what Write actually stored
    // rather than the in-memory table. "(none)" reports a key that is not there.
    ProfileFile f(HallPath().string());
    return f.readString(section, "Rank" + std::to_string(rank), "(none)");
  }

  // Members are built in declaration order: host before core, core before the games and hall. Each
  // constructor takes the one declared before it, so reordering these lines would hand out
  // unconstructed objects.
  FakeHost host;
  Core core{host};
  GameSet games{core};
  Slider& slider = games.slider;
  HallOfFame hall{core};
  fs::path dir;
};

// ---- records ---------------------------------------------------------------------

TEST(HallRecord, FieldsDatesAndTimes) {
  // Names are padded or cut to eight characters, so "Alexandria" becomes "Alexandr". The parsed
  // name below shows that ë counts as one character, not two bytes.
  EXPECT_EQ(MakeRecord("Player1", 125, 40, "12/11/26"), "Player1   125   40 12/11/26");
  EXPECT_EQ(MakeRecord("Alexandria", 5, 0, "00/00/00"), "Alexandr    5    0 00/00/00");
  EXPECT_EQ(MakeRecord("Zo\u00eb", 12345, 3, "01/02/26"), "Zo\u00eb      12345    3 01/02/26");
  // RecordDate gives dd/mm/yy, and the zero TimeOfDay gives "00/00/00". ShortDateToRecord cuts a
  // four-digit year to two digits and returns other forms unchanged.
  EXPECT_EQ(RecordDate(TimeOfDay{0, 0, 0, 0, 2026, 11, 12}), "12/11/26");
  EXPECT_EQ(RecordDate(TimeOfDay{0, 0, 0, 0, 2031, 1, 2}), "02/01/31");
  EXPECT_EQ(RecordDate(TimeOfDay{}), "00/00/00");
  EXPECT_EQ(ShortDateToRecord("12/11/2026"), "12/11/26");
  EXPECT_EQ(ShortDateToRecord("1/2/26"), "1/2/26");
  // Minutes never roll into hours: 3725 s is 62 minutes and 5 seconds, shown as "62:05".
  EXPECT_EQ(MinutesSeconds(125), "02:05");
  EXPECT_EQ(MinutesSeconds(3725), "62:05");

  // readable is what ParseRecord returns. empty, result and second are checked only when the
  // record was readable.
  struct Case {
    std::string text;
    bool readable, empty;
    int result, second;
  };
  // The empty and cleared markers both parse but count as empty. A record without its date still
  // reads. "1x", an empty string and text that is too short are all rejected.
  const std::vector<Case> cases = {
      {kEmptyRecord, true, true, 0, 0},
      {kClearedRecord, true, true, 0, 0},
      {"Zo\u00eb      12345    3 01/02/26", true, false, 12345, 3},
      {"Bob        7    0", true, false, 7, 0},
      {"Bob       1x    0 01/01/26", false, true, 0, 0},
      {"", false, true, 0, 0},
      {"short", false, true, 0, 0},
  };
  for (const Case& c : cases) {
    HallRecord r;
    EXPECT_EQ(ParseRecord(c.text, r), c.readable) << c.text;
    if (!c.readable) continue;
    EXPECT_EQ(r.empty, c.empty) << c.text;
    EXPECT_EQ(r.result, c.result) << c.text;
    EXPECT_EQ(r.second, c.second) << c.text;
  }
  // The parsed name keeps its padding to eight characters, and the date field is read as it
  // stands.
  HallRecord r;
  ASSERT_TRUE(ParseRecord("Zo\u00eb      12345    3 01/02/26", r));
  EXPECT_EQ(r.name, "Zo\u00eb     ");
  EXPECT_EQ(r.date, "01/02/26");
}

// ---- qualification and insertion ----------------------------------------------------

TEST_F(HallTest, TimeBoardsRankLowerFirstAndTiesGoAbove) {
  // Board 2 reads the "SpreadOut" section, the layout name without its space. Lower times rank
  // first, and a result equal to rank 10 does not qualify.
  ReadWith(Section("SpreadOut", {100, 200, 300, 400, 500, 600, 700, 800, 900, 1000}));
  EXPECT_FALSE(hall.Qualifies(2, 1000));  // equal to rank 10
  EXPECT_FALSE(hall.Qualifies(2, 1200));
  EXPECT_TRUE(hall.Qualifies(2, 999));
  // 300 ties rank 3 and goes above it, so AddHall returns the 1-based rank 3. Old P3 moves to rank
  // 4, and the old rank 10 (1000) drops, leaving 900 at rank 10. Table is 0-based while Entry is
  // 1-based.
  EXPECT_EQ(hall.AddHall(2, 300, 5), 3);
  EXPECT_EQ(hall.Table(2)[2], "Player1   300    5 12/11/26");
  EXPECT_EQ(hall.Entry(2, 4).name, "P3      ");
  EXPECT_EQ(hall.Entry(2, 10).result, 900);
  // newestRank reports the latest AddHall only while core.boardNumber is the board it was made on.
  // On any other board it reports 0.
  core.boardNumber = 2;
  EXPECT_EQ(hall.newestRank(), 3);
  core.boardNumber = 1;
  EXPECT_EQ(hall.newestRank(), 0);  // only on its own board

  // With EnableHall off, Qualifies refuses every result, even a time of 1.
  core.options.set(Opt::EnableHall, false);
  EXPECT_FALSE(hall.Qualifies(2, 1));
}

TEST_F(HallTest, ScoreBoardsOfSliderAndHashiraRankHigherFirstAndNeverTakeZero) {
  // The "Slider" section fills board 1030, where higher is better. 11 beats rank 10's 10, but 10
  // only ties it and fails.
  ReadWith(Section("Slider", {100, 90, 80, 70, 60, 50, 40, 30, 20, 10}));
  EXPECT_TRUE(hall.Qualifies(1030, 11));
  EXPECT_FALSE(hall.Qualifies(1030, 10));
  // 90 ties rank 2 and is placed above it, so the old P2 moves to rank 3.
  EXPECT_EQ(hall.AddHall(1030, 90, 0), 2);  // above the old 90
  EXPECT_EQ(hall.Entry(1030, 3).name, "P2      ");
  // Board 1031 is another slider table that starts empty, and a score of 0 is still refused there.
  EXPECT_FALSE(hall.Qualifies(1031, 0));  // even on an empty table
  EXPECT_TRUE(hall.Qualifies(1031, 1));
  // Clicks ranks fewer tiles left first; none left is the best score.
  EXPECT_TRUE(hall.Qualifies(1020, 0));

  // Hashira keeps hundreds: 12345 is stored as 123 and shown as 12300.
  EXPECT_FALSE(hall.Qualifies(1040, 99));
  // Three levels' worth of removed tiles gives the level 4 stored in the second field. The stored
  // result 123 is 12345 with its hundreds truncated, and the listing and panel multiply it back to
  // 12300.
  games.hashira.hashiraRemoved = 3 * Hashira::kTilesPerLevel;  // level 4
  core.boardNumber = 1040;
  core.penaltySeconds = 0;
  EXPECT_FALSE(hall.EnterHallOfFame(12345, 1040));
  EXPECT_EQ(hall.Table(1040)[0], "Player1   123    4 12/11/26");
  const HallListing l = hall.GenerateList(1040);
  EXPECT_EQ(l.rows[0].result, "12300");
  // resultX is the text position the listing pins for this value, and the panel pads the value to
  // six characters.
  EXPECT_EQ(l.rows[0].resultX, 155);
  EXPECT_EQ(l.rows[0].second, "   4");
  EXPECT_EQ(l.resultHead, "Score");
  EXPECT_EQ(l.secondHead, "Level");
  core.options.set(Opt::ShowGirls, false);
  const HallPanel p = hall.ShowPanelHOF(500, 100);
  ASSERT_EQ(p.rows.size(), 1u);
  EXPECT_EQ(p.rows[0].value, " 12300");
}

// ---- the end of a game ----------------------------------------------------------------

TEST_F(HallTest, AWonSolitaireEntersAtOnceAndTheFileHoldsIt) {
  // Reading with no file on disk gives empty tables, which lets the first win enter at rank 1.
  hall.Read();
  WinSolitaire(75);
  ASSERT_FALSE(host.finished.empty());
  EXPECT_EQ(host.finished.back().line, "Your final time is 01:15");
  EXPECT_TRUE(host.finished.back().hall);
  EXPECT_EQ(core.mode, Mode::Welcome);
  EXPECT_EQ(hall.Table(2)[0], "Player1    75    0 12/11/26");
  EXPECT_EQ(hall.newestRank(), 1);
  // Written when it was made, not at exit.
  EXPECT_EQ(FileRecord("SpreadOut", 1), "Player1    75    0 12/11/26");

  // The name typed in the dialog after the win renames that entry at once;
  // "Launch" starts the board chosen there.
  hall.showDialog = [this]() -> std::optional<int> {
    EXPECT_TRUE(hall.newEntryDialog);
    EXPECT_TRUE(hall.PlayerNameChange("Winner"));
    EXPECT_TRUE(hall.GenerateList(2).rows[0].highlighted);
    return 1011;
  };
  WinSolitaire(75);
  // Both wins took 75 s. The tie goes above, so the renamed new entry leads, and the rename is
  // written to disk at once.
  EXPECT_EQ(hall.Table(2)[0], "Winner     75    0 12/11/26");  // a tie goes above
  EXPECT_EQ(hall.Table(2)[1], "Player1    75    0 12/11/26");
  EXPECT_EQ(FileRecord("SpreadOut", 1), "Winner     75    0 12/11/26");
  EXPECT_FALSE(hall.newEntryDialog);
  EXPECT_EQ(core.mode, Mode::Memory);
  EXPECT_EQ(core.boardNumber, 1011);
}

TEST_F(HallTest, ScoredGamesEnterTheirLevelsTable) {
  hall.Read();
  // Sliders(Hard) plays board 1031. Here elapsedSeconds is what GameOver records as the score, so
  // 42 enters as the result.
  slider.Sliders(Slider::Sender::Hard);
  core.elapsedSeconds = 42;
  slider.GameOver();
  EXPECT_TRUE(host.finished.back().hall);
  EXPECT_EQ(hall.Table(1031)[0], "Player1    42    0 12/11/26");

  // A score of 0 never enters; with time tracking off nothing enters but
  // the board-finished dialog still shows.
  slider.Sliders(Slider::Sender::Hard);
  core.elapsedSeconds = 0;
  slider.GameOver();
  EXPECT_FALSE(host.finished.back().hall);
  core.options.set(Opt::EnableHall, false);
  slider.Sliders(Slider::Sender::Hard);
  core.elapsedSeconds = 50;
  // The count is taken before the run so the check proves exactly one more finished dialog appears
  // even with the hall disabled.
  const size_t shown = host.finished.size();
  slider.GameOver();
  EXPECT_EQ(host.finished.size(), shown + 1);
  EXPECT_FALSE(host.finished.back().hall);
  EXPECT_EQ(hall.Table(1031)[0], "Player1    42    0 12/11/26");
  // Rank 2 is still empty, so neither the zero score nor the disabled run added an entry.
  EXPECT_EQ(hall.Entry(1031, 2).empty, true);
}

TEST_F(HallTest, EndOfGameTextsFollowTheBoard) {
  hall.Read();
  struct Case {
    int board, elapsed, penalty;
    std::string first, final;
  };
  // Time boards add the penalty: 754 + 40 = 794 s, shown as 13:14. On board 1000, 6100 s is 101
  // minutes 40 seconds, and with the minutes kept to two digits it shows as 01:40. Board 1022 with
  // a result of 0 gets the "top" line instead of a score.
  const std::vector<Case> cases = {
      {2, 754, 40, "Congratulations !", "Your final time is 13:14"},
      {1000, 6100, 0, "Congratulations !", "Your final time is 01:40"},  // minutes keep two digits
      {1020, 12, 0, "Congratulations !", "Your final score is 12"},
      {1022, 0, 0, "Congratulations !", "You reached the top ! Great !"},
      {1030, 35, 0, "Game Over !   ", "Your final score is 35"},
      {1040, 4200, 0, "Game Over !   ", "Your final score is 4200"},
  };
  for (const Case& c : cases) {
    const GameOverTexts t = hall.EndOfGameTexts(c.board, c.elapsed, c.penalty);
    EXPECT_EQ(t.firstLine, c.first) << c.board;
    EXPECT_EQ(t.finalText, c.final) << c.board;
    // secondLine is empty exactly on boards where more is better.
    EXPECT_EQ(t.secondLine.empty(), hall.MoreIsBetter(c.board)) << c.board;
  }
  // enterFame stays false for a score of 0 and turns true from 1.
  EXPECT_FALSE(hall.EndOfGameTexts(1030, 0, 0).enterFame);
  EXPECT_TRUE(hall.EndOfGameTexts(1030, 1, 0).enterFame);
}

// ---- the file --------------------------------------------------------------------------

TEST_F(HallTest, ResetRemovesALayoutsSectionFromTheFileAtOnce) {
  const std::string bigHole = MakeRecord("Ann", 300, 20, "03/04/26");
  // [Gone] names no current layout, while [BigHole] is layout 1, whose section is its name without
  // the space.
  ReadWith("[Gone]\r\nRank1=" + bigHole + "\r\n[BigHole]\r\nRank1=" + bigHole + "\r\n");
  EXPECT_EQ(hall.SectionOf(1), "BigHole");
  EXPECT_EQ(hall.Table(1)[0], bigHole);
  std::string error;
  // Write puts all ten ranks of a layout that has entries, writes every fixed table whole, and
  // gives an entry-less layout no section at all.
  ASSERT_TRUE(hall.Write(error)) << error;
  EXPECT_EQ(FileRecord("BigHole", 1), bigHole);
  EXPECT_EQ(FileRecord("BigHole", 2), kEmptyRecord);
  EXPECT_EQ(FileRecord("Columns", 10), kEmptyRecord);  // every fixed table is written whole
  EXPECT_EQ(FileRecord("SpreadOut", 1), "(none)");     // a layout without entries has no section

  // The queued Cancel refuses the first delete, which leaves the file untouched. With no answer
  // queued, the second click goes through, as the test expects.
  host.answers = {MsgAnswer::Cancel};
  EXPECT_FALSE(hall.DeleteHighscoresClick(1));
  EXPECT_EQ(FileRecord("BigHole", 1), bigHole);
  EXPECT_EQ(host.messages.back(), "Do you really want to remove the Hall of Fame entries for this layout ?");
  EXPECT_TRUE(hall.DeleteHighscoresClick(1));
  // The reset table is filled with the cleared marker, its section is erased from disk at once,
  // other sections survive, and the panel is marked for redrawing.
  EXPECT_EQ(hall.Table(1)[4], kClearedRecord);
  EXPECT_EQ(FileRecord("BigHole", 1), "(none)");
  EXPECT_EQ(FileRecord("Gone", 1), bigHole);  // tables of layouts not found now are kept
  EXPECT_TRUE(hall.hallPanelDirty);
}

TEST_F(HallTest, NothingIsWrittenBeforeTheFileWasRead) {
  std::string error;
  // Before Read there are no tables, so Write succeeds without creating a file and nothing
  // qualifies.
  EXPECT_TRUE(hall.Write(error));
  EXPECT_FALSE(fs::exists(HallPath()));
  EXPECT_FALSE(hall.Qualifies(1000, 10));  // no tables yet
}

// Scores that could not be read stay on the disk: the player is told once,
// plays on, and nothing of this run replaces the file.
TEST_F(HallTest, AFileThatCannotBeReadKeepsEveryScore) {
  const std::string good = "[SpreadOut]\r\nRank1=" + MakeRecord("Keeper", 30, 0, "01/01/26") + "\r\n";
  // One mebibyte past kMaxFileBytes makes the read fail. The single message names the path and
  // warns that scores will not be saved this run.
  ReadWith(good + std::string(ProfileFile::kMaxFileBytes + (1u << 20), ';'));
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_NE(host.messages[0].find("The hall of fame could not be read: " + HallPath().string()), std::string::npos);
  EXPECT_NE(host.messages[0].find("scores will not be saved this time"), std::string::npos);
  const auto before = fs::file_size(HallPath());
  // The win still enters the in-memory table. Write then returns true without a second message and
  // without touching the file, as the unchanged size and first bytes show.
  WinSolitaire(75);
  EXPECT_EQ(hall.Table(2)[0], "Player1    75    0 12/11/26");  // the session still keeps it
  std::string error;
  EXPECT_TRUE(hall.Write(error));
  EXPECT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(fs::file_size(HallPath()), before);
  std::ifstream in(HallPath(), std::ios::binary);
  std::string head(good.size(), '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  EXPECT_EQ(head, good);
}

TEST_F(HallTest, ADamagedFileShowsNothingForWhatItCannotRead) {
  // Each line tests one kind of damage: a stray line outside any section, an unreadable result, an
  // empty value, an over-long number, a result wider than its field, control bytes, a repeated key
  // in lower case, and a zero-only value.
  std::string text = "garbage line\r\n[Rivers]\r\nRank1=Bob       1x    0 01/01/26\r\nRank2=\r\nRank3=" +
                     std::string(3000, '9') + "\r\nRank4=Eve      123456    7 02/02/26\r\nRank5=\x01\x02\xff\r\n" +
                     "Rank6=" + MakeRecord("Al", 50, 0, "01/01/26") + "\r\nrank6=" +
                     MakeRecord("Al", 60, 0, "01/01/26") + "\r\nRank10=  0000  \r\n";
  ReadWith(text);
  for (int r : {1, 2, 3, 5, 10}) EXPECT_TRUE(hall.Entry(1000, r).empty) << r;
  EXPECT_EQ(hall.Entry(1000, 4).result, 123456);  // a wide result shifts the fields, still read
  // "rank6" overrides "Rank6", so key names match regardless of case and the later line wins. Rank
  // 7 was never given and stays empty.
  EXPECT_EQ(hall.Entry(1000, 6).result, 60);      // the last line of a key wins
  EXPECT_EQ(hall.Table(1000)[6], kEmptyRecord);
  // An unreadable rank lists with " " as its name.
  EXPECT_EQ(hall.GenerateList(1000).rows[0].name, " ");
  core.boardNumber = 1000;
  core.options.set(Opt::ShowGirls, false);
  // The panel lists only the readable ranks, 4 and 6.
  EXPECT_EQ(hall.ShowPanelHOF(500, 100).rows.size(), 2u);  // ranks 4 and 6 only
}

// Records that cannot be read stay in the file as they were, and a new
// result never lands above a better one, whatever holes the table has.
TEST_F(HallTest, DamagedRecordsAreKeptAndNoResultGoesAboveABetterOne) {
  // bad1 and bad2 never parse, so they take no part in comparisons but still keep their places in
  // the table.
  const std::string bad1 = "Bob       1x    0 01/01/26", bad2 = "Zed      1e3    0 01/01/26";
  auto rec = [](const char* name, int result) { return MakeRecord(name, result, 0, "01/01/26"); };
  struct Case {
    const char* name;
    std::vector<std::string> ranks;  // Rank1.. of the file; missing ones are empty
    int board;
    int result;
    // Zero means the result must not qualify, and the case stops after checking Qualifies.
    int place;                          // 0: does not enter
    std::vector<std::string> expected;  // the ranks afterwards, "*" for the new entry
  };
  const std::string mine = "*";
  // Damaged and empty ranks are skipped when comparing. In "damaged first, better below", 25
  // passes bad1, goes below B's 20 and lands above C's 30, at rank 3. In a full table, a result
  // that beats the damaged rank 10 takes a place and pushes that rank out.
  const std::vector<Case> cases = {
      {"damaged rank between results", {rec("A", 10), bad1, rec("C", 20), rec("D", 30)}, 1000, 50, 5,
       {rec("A", 10), bad1, rec("C", 20), rec("D", 30), mine}},
      {"damaged first, better below", {bad1, rec("B", 20), rec("C", 30)}, 1000, 25, 3,
       {bad1, rec("B", 20), mine, rec("C", 30)}},
      {"empty hole between results", {rec("A", 10), kClearedRecord, rec("C", 20)}, 1000, 50, 4,
       {rec("A", 10), kClearedRecord, rec("C", 20), mine}},
      {"best result, damaged ones move down", {bad1, bad2, rec("C", 20)}, 1000, 5, 1,
       {mine, bad1, bad2, rec("C", 20)}},
      {"a tie goes above", {rec("A", 10), bad2, rec("C", 20)}, 1000, 20, 2, {rec("A", 10), mine, bad2, rec("C", 20)}},
      {"higher is better", {rec("A", 90), bad1, rec("C", 50)}, 1030, 60, 2, {rec("A", 90), mine, bad1, rec("C", 50)}},
      {"full table, damaged rank 10 drops",
       {rec("A", 1), rec("B", 2), rec("C", 3), rec("D", 4), rec("E", 5), rec("F", 6), rec("G", 7), rec("H", 8),
        rec("I", 9), bad1},
       1000, 8, 8,
       {rec("A", 1), rec("B", 2), rec("C", 3), rec("D", 4), rec("E", 5), rec("F", 6), rec("G", 7), mine, rec("H", 8),
        rec("I", 9)}},
      {"worse than every readable result, damaged rank 10",
       {rec("A", 1), rec("B", 2), rec("C", 3), rec("D", 4), rec("E", 5), rec("F", 6), rec("G", 7), rec("H", 8),
        rec("I", 9), bad1},
       1000, 10, 10,
       {rec("A", 1), rec("B", 2), rec("C", 3), rec("D", 4), rec("E", 5), rec("F", 6), rec("G", 7), rec("H", 8),
        rec("I", 9), mine}},
      {"worse than a full table", {rec("A", 1), rec("B", 2), rec("C", 3), rec("D", 4), rec("E", 5), rec("F", 6),
        rec("G", 7), rec("H", 8), rec("I", 9), rec("J", 10)}, 1000, 11, 0, {}},
      {"equal to rank 10", {rec("A", 1), rec("B", 2), rec("C", 3), rec("D", 4), rec("E", 5), rec("F", 6),
        rec("G", 7), rec("H", 8), rec("I", 9), rec("J", 10)}, 1000, 10, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Board 1000 uses the "Rivers" section and board 1030 uses "Slider".
    const char* section = c.board == 1000 ? "Rivers" : "Slider";
    std::string file = std::string("[") + section + "]\r\n";
    for (size_t r = 0; r < c.ranks.size(); ++r) file += "Rank" + std::to_string(r + 1) + "=" + c.ranks[r] + "\r\n";
    ReadWith(file);
    std::string error;
    // Writing straight after reading proves damaged records go back to disk exactly as they were
    // read.
    ASSERT_TRUE(hall.Write(error)) << error;
    for (size_t r = 0; r < c.ranks.size(); ++r) EXPECT_EQ(FileRecord(section, static_cast<int>(r) + 1), c.ranks[r]);

    EXPECT_EQ(hall.Qualifies(c.board, c.result), c.place != 0);
    if (c.place == 0) continue;
    ASSERT_EQ(hall.AddHall(c.board, c.result, 0), c.place);
    ASSERT_TRUE(hall.Write(error)) << error;
    for (size_t r = 0; r < c.expected.size(); ++r) {
      // "*" is replaced by the record AddHall makes, under the current player name and the host's
      // date.
      const std::string want = c.expected[r] == mine ? MakeRecord("Player1", c.result, 0, "12/11/26") : c.expected[r];
      EXPECT_EQ(FileRecord(section, static_cast<int>(r) + 1), want) << "rank " << r + 1;
    }
  }
}

// Loading a layout forgets which entry was the newest, even the same one
// started again from the dialog after a win.
TEST_F(HallTest, LoadingALayoutForgetsTheNewestEntry) {
  hall.Read();
  struct Case {
    const char* name;
    std::function<void()> load;
  };
  const std::vector<Case> cases = {
      {"the same layout from its menu item", [this] { core.LoadlayoutClick(2); }},
      {"the same layout through Launch", [this] { hall.Launch(2); }},
      {"a layout file read directly", [this] { core.RunLayout(core.LayoutPath("Spread Out.lay")); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The case's index (&c - &cases[0]) gives 75, 76 and 77 seconds, so each round makes an entry
    // of its own.
    WinSolitaire(75 + static_cast<int>(&c - &cases[0]));
    // newestRank answers only on the board of the entry, so the board is set to 2 before each
    // check.
    core.boardNumber = 2;
    ASSERT_GT(hall.newestRank(), 0);
    c.load();
    core.boardNumber = 2;
    EXPECT_EQ(hall.newestRank(), 0);
  }
}

TEST_F(HallTest, ANewLayoutGetsItsTableFromTheFile) {
  const std::string rec = MakeRecord("Kim", 99, 0, "05/05/26");
  ReadWith("[Fresh]\r\nRank1=" + rec + "\r\n");
  // Saving a layout named Fresh registers it as layout 3, and its table comes from the [Fresh]
  // section already read.
  core.layoutFile = core.LayoutsDir() + "Fresh.lay";
  core.board.layoutMap.set(2, 2, 1, 1);
  core.SaveLayout();
  ASSERT_EQ(core.layoutCount(), 3);
  EXPECT_EQ(hall.Table(3)[0], rec);
}

// The hall's listeners and the window's (the Layout menu, the editor's) all
// hear a new layout, whichever connected first.
TEST_F(HallTest, ANewLayoutReachesTheHallAndEveryOtherListener) {
  const std::string rec = MakeRecord("Kim", 99, 0, "05/05/26");
  ReadWith("[Fresh]\r\nRank1=" + rec + "\r\n");
  std::vector<std::string> heard;
  // All three listeners connect after the hall attached. The expected order shows the registration
  // signal first, then both list listeners in the order they connected.
  core.newLayoutRegistered.connect([&](const std::string& name) { heard.push_back("registered " + name); });
  core.layoutListChanged.connect([&] { heard.push_back("layout menu"); });
  core.layoutListChanged.connect([&] { heard.push_back("editor menu"); });
  ASSERT_EQ(core.ListLayout("Fresh", true), 3);
  EXPECT_EQ(hall.Table(3)[0], rec);
  EXPECT_EQ(heard, (std::vector<std::string>{"registered Fresh", "layout menu", "editor menu"}));
}

// ---- the dialog ---------------------------------------------------------------------------

TEST_F(HallTest, BoardListPutsNormalClicksBeforeHard) {
  hall.Read();
  const auto lines = hall.BoardList();
  // Two layouts plus ten fixed tables make twelve lines. Normal Clicks (1022) comes before Hard
  // (1021), so lines do not follow board numbers.
  ASSERT_EQ(lines.size(), 12u);
  EXPECT_EQ(lines[0], "Big Hole Layout");
  EXPECT_EQ(lines[2], "Rivers (Easy)");
  EXPECT_EQ(lines[7], "Clicks (Normal)");
  EXPECT_EQ(lines[8], "Clicks (Hard)");
  EXPECT_EQ(lines[11], "Hashira");
  // Lines outside the list, 12 and -1, map to board 0. LineOfBoard is checked as the inverse only
  // for real boards.
  const std::vector<std::pair<int, int>> map = {{0, 1}, {1, 2}, {2, 1000}, {7, 1022}, {8, 1021}, {11, 1040}, {12, 0}, {-1, 0}};
  for (const auto& [line, board] : map) {
    EXPECT_EQ(hall.BoardOfLine(line), board) << line;
    if (board) {
      EXPECT_EQ(hall.LineOfBoard(board), line) << board;
    }
  }
}

TEST_F(HallTest, GenerateListLaysOutEachKindOfBoard) {
  ReadWith(Section("Clicks", {7, 42, 1234, 56789, 123456}) + "[Rivers]\r\nRank1=" + MakeRecord("Ann", 125, 40, "12/11/26") +
           "\r\n");
  // A time board shows minutes and seconds under "Time" and "Malus". An empty rank shows " " and "
  // " placeholders and no date.
  const HallListing time = hall.GenerateList(1000);
  EXPECT_EQ(time.line, 2);
  EXPECT_EQ(time.resultHead, "Time");
  EXPECT_EQ(time.secondHead, "Malus");
  EXPECT_EQ(time.rows[0].name, "Ann     ");
  EXPECT_EQ(time.rows[0].result, "02:05");
  EXPECT_EQ(time.rows[0].second, "00:40");
  EXPECT_EQ(time.rows[0].date, "12/11/26");
  EXPECT_EQ(time.rows[1].name, " ");
  EXPECT_EQ(time.rows[1].result, "   ");
  EXPECT_EQ(time.rows[1].second, "   ");
  EXPECT_EQ(time.rows[1].date, "");

  const HallListing clicks = hall.GenerateList(1020);
  // Clicks values are right-aligned to four characters, and longer ones keep all their digits.
  // Each value has its own x position, and the table has no second column.
  const std::vector<std::pair<std::string, int>> cells = {{"   7", 157}, {"  42", 157}, {"1234", 158}, {"56789", 155}, {"123456", 151}};
  for (size_t r = 0; r < cells.size(); ++r) {
    EXPECT_EQ(clicks.rows[r].result, cells[r].first) << r;
    EXPECT_EQ(clicks.rows[r].resultX, cells[r].second) << r;
    EXPECT_EQ(clicks.rows[r].second, "") << r;
  }
  EXPECT_EQ(clicks.rows[5].result, "   ");
}

TEST_F(HallTest, PlayerNameFieldChangesTheNameAndTheGirlSet) {
  // A settings file lets the name change store the girl-set flag under the player name.
  ProfileFile settings((dir / "Tavoru.ini").string());
  hall.settingsFile = &settings;
  hall.Read();
  // An empty name becomes "-" and a leading space becomes "-". With no fresh entry,
  // PlayerNameChange returns false.
  const std::vector<std::pair<std::string, std::string>> names = {{"", "-"}, {" Al", "-Al"}, {"Bo", "Bo"}};
  for (const auto& [typed, kept] : names) {
    EXPECT_FALSE(hall.PlayerNameChange(typed));
    EXPECT_EQ(core.settings.playerName, kept);
  }
  // The exact name "Quokka" turns the alternate set on and writes its key as true. "quokka" leaves
  // it on, while "Marigold" turns it off and writes the key as false.
  hall.PlayerNameChange("Quokka");
  EXPECT_TRUE(core.settings.altGirlSet);
  EXPECT_TRUE(ProfileFile((dir / "Tavoru.ini").string()).readBool(kSettingsSection, "Quokka", false));
  hall.PlayerNameChange("quokka");  // exact only
  EXPECT_TRUE(core.settings.altGirlSet);
  hall.PlayerNameChange("Marigold");
  EXPECT_FALSE(core.settings.altGirlSet);
  EXPECT_FALSE(ProfileFile((dir / "Tavoru.ini").string()).readBool(kSettingsSection, "Quokka", true));

  // In the dialog after a win, but without an entry on this board: only the name.
  hall.newEntryDialog = true;
  core.boardNumber = 1000;
  EXPECT_FALSE(hall.PlayerNameChange("Cy"));
  EXPECT_EQ(core.settings.playerName, "Cy");
  EXPECT_EQ(hall.Table(1000)[0], kEmptyRecord);
  // Opened from the menu, the name of a fresh entry stays.
  hall.newEntryDialog = false;
  // Opened from the menu, newEntryDialog is false, so the entry keeps the name it was made with,
  // Cy.
  hall.AddHall(1000, 30, 0);
  hall.PlayerNameChange("Dee");
  EXPECT_EQ(hall.Table(1000)[0], "Cy         30    0 12/11/26");
  hall.newEntryDialog = true;
  // In the dialog the entry is renamed: the leading space becomes "-", the name is cut to eight
  // characters, and the change is written to Rivers at once.
  EXPECT_TRUE(hall.PlayerNameChange(" Evangeline"));
  EXPECT_EQ(hall.Table(1000)[0], "-Evangel   30    0 12/11/26");
  EXPECT_EQ(FileRecord("Rivers", 1), "-Evangel   30    0 12/11/26");
}

// ---- the side panel -----------------------------------------------------------------------

TEST_F(HallTest, SidePanelOffsetsTitleAndRows) {
  // Only rank 2 of Rivers has an entry, so each panel shows one row.
  ReadWith("[Rivers]\r\nRank2=" + MakeRecord("Ann", 125, 0, "12/11/26") + "\r\n");
  struct Case {
    Mode mode;
    bool girls, currentTile;
    int height, d;
  };
  // Each case pins the panel offset d for a mode, option set and height. A title appears only when
  // d is below 90, and a girl only when d is 30 or 90 with girls on. The row positions shift up by
  // d.
  const std::vector<Case> cases = {
      {Mode::Welcome, true, false, 500, 90},    {Mode::Welcome, false, false, 500, -20},
      {Mode::TwoPlayer, true, false, 500, 20},  {Mode::Solitaire, true, true, 500, 10},
      {Mode::Memory, true, true, 500, 90},      {Mode::Welcome, false, false, 568, 30},
      {Mode::Welcome, true, false, 467, 92},
  };
  core.boardNumber = 1000;
  for (const Case& c : cases) {
    core.mode = c.mode;
    core.options.set(Opt::ShowGirls, c.girls);
    core.options.set(Opt::ShowCurrentTile, c.currentTile);
    const HallPanel p = hall.ShowPanelHOF(c.height, 120);
    EXPECT_TRUE(p.drawn);
    EXPECT_EQ(p.offset, c.d) << static_cast<int>(c.mode) << " " << c.height;
    EXPECT_EQ(p.title, c.d < 90);
    if (p.title) {
      EXPECT_EQ(p.titleTopY, 50 - c.d);
    }
    EXPECT_EQ(p.girl >= 0, (c.d == 30 || c.d == 90) && c.girls);
    ASSERT_EQ(p.rows.size(), 1u);
    // 27 * 2 is the expected step for the row at rank 2. The name sits 81 below it and the value
    // 94, both less the offset.
    EXPECT_EQ(p.rows[0].nameY, 27 * 2 + 81 - c.d);
    EXPECT_EQ(p.rows[0].valueY, 27 * 2 + 94 - c.d);
    EXPECT_EQ(p.rows[0].value, "02:05");
  }
  // With 400 as the second argument, the picture tops step by 400 from 0.
  EXPECT_EQ(hall.ShowPanelHOF(500, 400).pictureTops, (std::vector<int>{0, 400, 800}));
  // During start-up the panel is black. With Total on it is not drawn, and ShowHallPanel turns
  // ShowHallFame off so the panel stops drawing.
  core.startingUp = true;
  EXPECT_TRUE(hall.ShowPanelHOF(500, 120).black);
  core.startingUp = false;
  core.options.set(Opt::Total, true);
  EXPECT_FALSE(hall.ShowPanelHOF(500, 120).drawn);
  core.options.set(Opt::Total, false);
  hall.ShowHallPanel();
  EXPECT_FALSE(core.options[Opt::ShowHallFame]);
  EXPECT_FALSE(hall.ShowPanelHOF(500, 120).drawn);
}

TEST_F(HallTest, TheGirlReactsToTheGame) {
  hall.Read();
  core.options.set(Opt::ShowGirls, true);
  auto girl = [&](Mode m) {
    core.mode = m;
    return hall.ShowPanelHOF(500, 120).girl;
  };
  // Memory picks its picture from elapsed time: 30 s gives 7, 61 s gives 6 and 121 s gives 8.
  // Rivers at 121 s gives 6, and Paused uses the mode before the pause.
  core.elapsedSeconds = 30;
  EXPECT_EQ(girl(Mode::Memory), 7);
  core.elapsedSeconds = 61;
  EXPECT_EQ(girl(Mode::Memory), 6);
  core.elapsedSeconds = 121;
  EXPECT_EQ(girl(Mode::Memory), 8);
  EXPECT_EQ(girl(Mode::Rivers), 6);
  core.modeBeforePause = Mode::Memory;
  EXPECT_EQ(girl(Mode::Paused), 8);
  // Slider picks from tiles left: 20 gives 10 and 61 gives 11.
  core.board.tilesLeft = 20;
  EXPECT_EQ(girl(Mode::Slider), 10);
  core.board.tilesLeft = 61;
  EXPECT_EQ(girl(Mode::Slider), 11);
  EXPECT_EQ(girl(Mode::Welcome), 1);
  // Hashira may give any picture from 16 to 18, so only the range is checked.
  const int hashira = girl(Mode::Hashira);
  EXPECT_GE(hashira, 16);
  EXPECT_LE(hashira, 18);
  // A fresh "Spread Out" board is rich in moves.
  core.LoadlayoutClick(2);
  EXPECT_EQ(girl(Mode::Solitaire), 10);
  // With the alternate set, each game maps to one fixed picture from 12 to 15.
  core.settings.altGirlSet = true;
  const std::vector<std::pair<Mode, int>> alt = {{Mode::Clicks, 13}, {Mode::Hashira, 13}, {Mode::Solitaire, 14},
                                                 {Mode::Slider, 14}, {Mode::Rivers, 15}, {Mode::Memory, 15},
                                                 {Mode::Welcome, 12}};
  for (const auto& [m, i] : alt) EXPECT_EQ(girl(m), i) << static_cast<int>(m);
}

// The boards that count moves: a board rich in moves against its size
// cheers, a poor one worries, each game by its own measure.
TEST_F(HallTest, TheGirlWeighsTheMovesLeftAgainstTheBoard) {
  struct Case {
    Mode mode;
    int tilesLeft, moves, girl;
  };
  // 100 tiles laid: Clicks cheers from 0.25 moves a tile, worries below
  // 0.07; solitaire cheers above 0.07 and worries below 0.03.
  const std::vector<Case> cases = {
      {Mode::Clicks, 10, 3, 4},     {Mode::Clicks, 10, 2, 3},    {Mode::Clicks, 100, 6, 5},
      {Mode::Clicks, 0, 0, 3},      {Mode::Solitaire, 10, 1, 10}, {Mode::Solitaire, 100, 7, 9},
      {Mode::Solitaire, 100, 2, 11}, {Mode::Solitaire, 0, 0, 9},
  };
  // With 100 tiles in the layout, each case sets tiles left and moves directly. Zero tiles and
  // zero moves give 3 for Clicks and 9 for solitaire.
  core.board.tilesInLayout = 100;
  for (const Case& c : cases) {
    // The panel counts the moves of the board first; the game is asked here
    // with the count given.
    core.board.tilesLeft = c.tilesLeft;
    core.movesCount = c.moves;
    EXPECT_EQ(core.GameOf(c.mode)->girlPicture(false), c.girl)
        << static_cast<int>(c.mode) << " " << c.tilesLeft << " " << c.moves;
  }
}

TEST_F(HallTest, LaunchStartsALayoutOrAnotherGame) {
  hall.Read();
  // A layout number starts solitaire on that layout, and a fixed board number starts its game.
  hall.Launch(2);
  EXPECT_EQ(core.mode, Mode::Solitaire);
  EXPECT_EQ(core.boardNumber, 2);
  hall.Launch(1010);
  EXPECT_EQ(core.mode, Mode::Memory);
  EXPECT_EQ(core.boardNumber, 1010);
}

// ---- the tables come from the games' levels -----------------------------------------------

// The file as the program wrote it from its own table of fixed sections:
// the layouts' sections, then the ten tables in the pinned order.
std::string WrittenByPinnedTable(const fs::path& path, const HallOfFame& hall, const Core& core) {
  // This writes independently, in one batch committed at the end. A layout table goes in whole if
  // any entry lacks "--------" and is erased otherwise. The fixed tables then follow in
  // kFixedBoards order.
  ProfileFile f(path.string());
  f.beginBatch();
  for (int k = 1; k <= core.layoutCount(); ++k) {
    const auto t = hall.Table(k);
    if (!hall.HasTable(k)) continue;
    if (std::any_of(t.begin(), t.end(), [](const std::string& e) { return e.find("--------") == std::string::npos; }))
      for (int r = 1; r <= kRanks; ++r) f.writeString(hall.SectionOf(k), "Rank" + std::to_string(r), t[r - 1]);
    else
      f.eraseSection(hall.SectionOf(k));
  }
  for (const FixedBoard& b : kFixedBoards)
    for (int r = 1; r <= kRanks; ++r) f.writeString(b.section, "Rank" + std::to_string(r), hall.Table(b.number)[r - 1]);
  EXPECT_TRUE(f.commit()) << f.error();
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(HallTest, TheFileStaysByteForByteWhatThePinnedTableWrote) {
  const std::vector<std::pair<const char*, std::string>> starts = {
      {"no file yet", ""},
      {"sections in another order, a comment and a lost layout",
       "; kept\r\n[Columns]\r\nRank1=" + MakeRecord("Hal", 77, 5, "01/01/26") + "\r\n" + Section("Clicks3", {3, 9}) +
           Section("Gone", {50}) + Section("Rivers", {100, 200}) + Section("BigHole", {10})},
  };
  for (const auto& [what, text] : starts) {
    SCOPED_TRACE(what);
    // Each start is put both on the hall's file and on a separate copy, so the comment and any
    // unknown sections pass through both writers alike.
    fs::remove(HallPath());
    if (!text.empty()) WriteFile(HallPath(), text);
    hall.Read();
    // Results on a layout and on tables early and late in the file.
    for (const auto& [board, result] : std::vector<std::pair<int, int>>{{2, 75}, {1022, 4}, {1040, 123}, {1000, 150}, {1031, 60}})
      hall.AddHall(board, result, 7);
    std::string error;
    ASSERT_TRUE(hall.Write(error)) << error;
    std::ifstream in(HallPath(), std::ios::binary);
    const std::string written(std::istreambuf_iterator<char>(in), {});
    const fs::path pinned = dir / "pinned.ini";
    fs::remove(pinned);
    if (!text.empty()) WriteFile(pinned, text);
    EXPECT_EQ(written, WrittenByPinnedTable(pinned, hall, core));
  }
}

// A game of its own, here only: one level with a table, a score that grows
// by tens and the level reached beside it, on a mode past the named ones.
class TinyGame final : public Game {
 public:
  // The constructor registers the game with the core, so the object must live while the core uses
  // it. Mode 64 lies past the named modes.
  explicit TinyGame(Core& core) : core_(core) { core.AddGame(*this); }
  Mode mode() const override { return static_cast<Mode>(64); }
  std::span<const GameLevel> levels() const override { return kLevels; }
  GameTraits traits() const override {
    // The traits give a higher-is-better board, results kept in tens, and the level reached in the
    // second field.
    return {.result = GameResult::MoreIsBetter, .hallUnit = 10, .hallKeepsLevel = true};
  }
  void start(int boardCode) override {
    core_.boardNumber = boardCode;
    core_.IM(mode());
  }
  void dump(std::ostream& out) override { out << "tiny\n"; }
  int32_t levelReached() const override { return 3; }
  int girlPicture(bool alternateSet) const override { return alternateSet ? 21 : 20; }

 private:
  static constexpr GameLevel kLevels[] = {{1090, "TinyGame1", "Tiny", "", "Tiny", "Tiny (Easy)"}};
  Core& core_;
};

TEST_F(HallTest, ASeventhGamesLevelReachesTheFileTheDialogAndThePanel) {
  TinyGame tiny(core);
  hall.Read();
  const auto lines = hall.BoardList();
  ASSERT_EQ(lines.size(), 13u);
  EXPECT_EQ(lines.back(), "Tiny (Easy)");
  EXPECT_EQ(hall.LineOfBoard(1090), 12);
  EXPECT_EQ(hall.BoardOfLine(12), 1090);
  EXPECT_EQ(hall.SectionOf(1090), "Tiny");

  // The end of the game hands over tens, as the table keeps them.
  EXPECT_FALSE(core.hall->resultQualifies(0, 1090));
  core.boardNumber = 1090;
  EXPECT_FALSE(core.hall->enterResult(123, 1090));
  EXPECT_EQ(hall.Table(1090)[0], "Player1   123    3 12/11/26");
  EXPECT_EQ(FileRecord("Tiny", 1), "Player1   123    3 12/11/26");
  const HallListing l = hall.GenerateList(1090);
  EXPECT_EQ(l.resultHead, "Score");
  EXPECT_EQ(l.secondHead, "Level");
  EXPECT_EQ(l.rows[0].result, "1230");
  EXPECT_EQ(l.rows[0].second, "   3");
  EXPECT_EQ(hall.EndOfGameTexts(1090, 50, 0).firstLine, "Game Over !   ");
  // The end-of-game text shows the score as given, not in tens.
  EXPECT_EQ(hall.FinalText(1090, 50, 0), "Your final score is 50");
  // Its section comes after the tables of the games before it.
  std::ifstream in(HallPath(), std::ios::binary);
  const std::string file(std::istreambuf_iterator<char>(in), {});
  // The new game's section follows the fixed tables, after "[Columns]".
  EXPECT_LT(file.find("[Columns]"), file.find("[Tiny]"));

  // start sets the board and mode, so the panel uses this game's picture, 20 for the normal set.
  tiny.start(1090);
  EXPECT_EQ(core.mode, static_cast<Mode>(64));
  core.options.set(Opt::ShowGirls, true);
  const HallPanel p = hall.ShowPanelHOF(500, 120);
  EXPECT_EQ(p.girl, 20);
  ASSERT_EQ(p.rows.size(), 1u);
  EXPECT_EQ(p.rows[0].value, "  1230");
}

// The core hands its results to the hall attached last, and to none once
// that hall is gone: a game that ends then shows no hall-of-fame line.
TEST(HallHandOver, AttachingTakesTheResultsAndAHallLetGoLeavesNone) {
  FakeHost host;
  Core core{host};
  core.options.set(Opt::EnableHall, true);
  {
    // A hall built but not attached leaves core.hall null, and Attach makes it point at this one.
    HallOfFame hall{core};
    EXPECT_EQ(core.hall, nullptr);
    hall.Attach();
    EXPECT_EQ(core.hall, &hall);
  }
  // Destroying the hall clears the core's pointer, so a game that ends afterwards shows its dialog
  // without a hall-of-fame line and returns to Welcome.
  EXPECT_EQ(core.hall, nullptr);
  core.mode = Mode::Solitaire;
  core.EndGame("Done", true);
  ASSERT_EQ(host.finished.size(), 1u);
  EXPECT_FALSE(host.finished[0].hall);
  EXPECT_EQ(core.mode, Mode::Welcome);
}

}  // namespace
}  // namespace tavoru
