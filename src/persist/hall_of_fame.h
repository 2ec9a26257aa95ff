// The hall of fame: the ten best results of every board (each solitaire
// layout and each level of the other games), kept as fixed-width text
// records in "Hallfame.ini".  This is the data and the rules; the side panel
// and the dialogs draw what the functions here return.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core.h"
#include "engine/hall_keeper.h"
#include "games/game.h"
#include "persist/profile.h"

namespace tavoru {

inline constexpr const char* kHallFile = "Hallfame.ini";
inline constexpr int kRanks = 10;
// An empty rank as the file's default, and as a cleared table holds it.
inline constexpr const char* kEmptyRecord = "-------- 0000    0 00/00/00";
inline constexpr const char* kClearedRecord = "-------- 0000    0";
inline constexpr const char* kNoDate = "00/00/00";

// The sections the file has always had for the boards beside the solitaire
// layouts, in the order it writes them.  The program takes its tables from
// the games' levels (GameLevel::hallSection) and reads nothing here; this
// copy is for the tests, which pin the names, the order and the kind of
// result against the levels, so that a change of a level table cannot move
// a stored score.
struct FixedBoard {
  int number;
  const char* section;  // in the file
  const char* caption;  // in the dialog's board list
};
inline constexpr std::array<FixedBoard, 10> kFixedBoards{{
    {board_code::kRiversEasy, "Rivers", "Rivers (Easy)"},
    {board_code::kRiversHard, "Rivers2", "Rivers (Hard)"},
    {board_code::kMemoryEasy, "Memory", "Memory (Easy)"},
    {board_code::kMemoryHard, "Memory2", "Memory (Hard)"},
    {board_code::kClicksEasy, "Clicks", "Clicks (Easy)"},
    {board_code::kClicksHard, "Clicks2", "Clicks (Hard)"},
    {board_code::kClicksNormal, "Clicks3", "Clicks (Normal)"},
    {board_code::kSliderEasy, "Slider", "Slider (Easy)"},
    {board_code::kSliderHard, "Slider2", "Slider (Hard)"},
    {board_code::kHashira, "Columns", "Hashira"},
}};
// What the pinned boards rank, for the checks against the games' traits.
inline bool IsFixedBoard(int board) {
  for (const FixedBoard& f : kFixedBoards)
    if (f.number == board) return true;
  return false;
}
inline bool IsScoreBoard(int board) { return board >= board_code::kClicksEasy && board <= board_code::kHashira && IsFixedBoard(board); }
inline bool HigherIsBetter(int board) {
  return board == board_code::kSliderEasy || board == board_code::kSliderHard || board == board_code::kHashira;
}

// A table of a game's level: where the file keeps it, how the dialog names
// it and what its results are.
struct HallTable {
  int board = 0;
  const char* section = "";
  const char* caption = "";
  GameTraits traits;
};

// One record taken apart.  Names are counted in characters (UTF-8), so the
// fields line up whatever the name holds.
struct HallRecord {
  std::string name;   // the first 8 characters
  bool empty = true;  // the result field reads "0000"
  int32_t result = 0, second = 0;
  std::string date;   // "dd/mm/yy", or "00/00/00" for none
};
// false when the text cannot be read as a record (a damaged file).
bool ParseRecord(const std::string& text, HallRecord& out);
// name (cut or padded to 8), blank, result, blank, second value (each
// right-aligned in 4), blank, date.
std::string MakeRecord(const std::string& name, int32_t result, int32_t second, const std::string& date);
std::string RecordName(const std::string& name);  // cut or padded to 8 characters
// The date of an entry: the short date text, cut to a two-digit year when
// it has four.  The host gives no date: "00/00/00".
std::string RecordDate(const TimeOfDay& now);
std::string ShortDateToRecord(const std::string& shortDate);
std::string MinutesSeconds(int32_t seconds);  // "mm:ss"

// The texts of the board-finished dialog.
struct GameOverTexts {
  std::string firstLine, secondLine;  // "Congratulations !", "You finished the board..."
  std::string finalText;
  bool enterFame = false;             // the line "And you enter the Hall of Fame !"
};

// A row of the hall-of-fame dialog's list (`GenerateList`).
struct HallRow {
  int rank = 0;
  std::string name;          // " " for an empty rank
  bool highlighted = false;  // white on dark cyan: the entry just made
  std::string result;
  int resultX = 157;         // where the result cell starts
  std::string second;
  std::string date;
};
struct HallListing {
  int line = 0;  // of the board list
  std::string resultHead, secondHead;  // "Time"/"Score", "Malus"/"Level"
  std::array<HallRow, kRanks> rows;
};

// What `ShowPanelHOF` draws into the panel picture `SaveHof`.
struct HallPanel {
  bool drawn = false;   // false: nothing at all (option off, total immersion)
  bool black = false;   // starting up: the picture is filled black and shown
  int offset = 0;       // d
  std::vector<int> pictureTops;  // the copies of `HofPic`
  bool title = false;
  std::string titleTop, titleBottom;  // "HALL OF" and "FAME", centred
  int titleTopY = 0, titleBottomY = 0;
  int girl = -1;        // picture of `Girls`, at (0, panel height - 166); -1 none
  struct Row {
    std::string name;
    int nameX = 15, nameY = 0;
    bool newest = false;  // bold and italic (the others bold)
    std::string value;    // cyan
    int valueX = 32, valueY = 0;
  };
  std::vector<Row> rows;
};

class HallOfFame : public HallKeeper {
 public:
  explicit HallOfFame(Core& core);
  ~HallOfFame() override;
  HallOfFame(const HallOfFame&) = delete;
  HallOfFame& operator=(const HallOfFame&) = delete;

  // Hooks the tables into the core: the end of every game asks whether its
  // result qualifies and enters it; a newly saved layout gets its table.
  void Attach();

  // ---- the core's hand-over (the total as the game's end counts it) -----------
  bool resultQualifies(int32_t total, int32_t board) const override;
  bool enterResult(int32_t total, int32_t board) override;

  // ---- the file ---------------------------------------------------------------
  std::string Path() const { return core_.ConfigDir() + kHallFile; }
  // Start-up: every layout's table and the fixed ones.
  void Read();
  bool WasRead() const { return read_; }
  // The whole file in one update (nothing when it was never read); false
  // with the message when the system refused.
  bool Write(std::string& error);

  // ---- the tables ------------------------------------------------------------
  bool HasTable(int board) const { return tables_.count(board) != 0; }
  // Ranks 1..10 as the records stand; an unknown board reads as cleared.
  std::array<std::string, kRanks> Table(int board) const;
  HallRecord Entry(int board, int rank) const;
  std::string SectionOf(int board) const;  // "" for a board without a table
  // A new layout's table, read from the file with the defaults.
  void AddTable(int board);

  // The tables of the games' levels, in the order of the games and their
  // levels; the games registered with the core when the file is read.
  std::vector<HallTable> LevelTables() const;
  // What the results of a board are: a layout's are solitaire times.
  GameTraits TraitsOf(int board) const;
  bool MoreIsBetter(int board) const { return TraitsOf(board).result == GameResult::MoreIsBetter; }
  bool ScoreBoard(int board) const { return TraitsOf(board).result != GameResult::Time; }

  // ---- the end of a game -------------------------------------------------------
  // The value a table stores for a game's total (a score in hundreds keeps
  // the hundreds).
  int32_t ResultValue(int board, int32_t total) const;
  bool Qualifies(int board, int32_t total) const;
  // Inserts a stored value; the rank it took (1..10), 0 when it did not enter.
  int AddHall(int board, int32_t result, int32_t second);
  // The hand-over from the end of a game: enter the total, write the file,
  // open the dialog.  true when the dialog was left through "Launch".
  bool EnterHallOfFame(int32_t total, int board);
  std::string FinalText(int board, int32_t elapsed, int32_t penalty) const;
  GameOverTexts EndOfGameTexts(int board, int32_t elapsed, int32_t penalty) const;
  // Starts a game on a board: a layout through its menu item, another board
  // through "New Game".
  void Launch(int board);

  int newestRank() const { return newestBoard_ == core_.boardNumber ? newestRank_ : 0; }
  void ForgetNewest() { newestRank_ = 0; }
  bool newEntryDialog = false;
  bool hallPanelDirty = false;

  // ---- the dialog ------------------------------------------------------------------
  std::vector<std::string> BoardList() const;
  int BoardOfLine(int line) const;  // 0 when the line is none
  int LineOfBoard(int board) const;  // -1 when the board has no line
  HallListing GenerateList(int board) const;
  // The name field changed; true when the table shown must be drawn again.
  bool PlayerNameChange(const std::string& text);
  // "Reset Scores" on the table of `board`, after asking; true when cleared.
  bool DeleteHighscoresClick(int board);
  void ShowHallPanel();  // "Show Hall of &Fame"

  // ---- the side panel ----------------------------------------------------------------
  HallPanel ShowPanelHOF(int panelHeight, int pictureHeight);

  // Set by the window: the settings file (the name field writes "Quokka" at
  // once) and the dialog (returns the board chosen with "Launch").
  ProfileFile* settingsFile = nullptr;
  std::function<std::optional<int>()> showDialog;

 private:
  using Table_ = std::array<std::string, kRanks>;
  void ReadTable(int board, const std::string& section);
  int PlaceFor(int board, int32_t result) const;  // 11: below rank 10
  bool SaveNow();  // after a change: written at once, refusals reported
  int GirlPicture();

  Core& core_;
  ProfileFile file_;
  bool read_ = false;
  std::map<int, Table_> tables_;
  int newestRank_ = 0, newestBoard_ = 0;
};

}  // namespace tavoru
