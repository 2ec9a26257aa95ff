/*
 * Keeps the hall-of-fame tables: one table of kRanks text records for each layout board and for
 * each game level that names a hall section, read from and written back to a sectioned
 * settings-style file. A record is a line of text holding an 8-character name, a result, a second
 * value and an optional date; ParseRecord reads it and MakeRecord builds it. At the end of a game,
 * Qualifies and PlaceFor choose a rank, AddHall inserts the record, SaveNow writes the file at
 * once, and while the entry dialog is open PlayerNameChange can rename that record. Attach
 * registers the object with the core and Read must run before Write or AddTable do anything. The
 * same tables feed the dialog's listing and the side panel's rows.
 */
#include "persist/hall_of_fame.h"

#include <algorithm>
#include <cstdio>

#include "persist/settings.h"

namespace tavoru {

namespace {

// The name field is measured in characters, not bytes, so a name with multi-byte UTF-8 characters
// takes more than 8 bytes.
constexpr size_t kNameChars = 8;
// Records shorter than this are padded on the left with '-' before parsing, so the padding lands
// in the name field.
constexpr size_t kShortestRecord = 18;  // name, result and second value

// Gives the length of a UTF-8 sequence from its lead byte; continuation or invalid lead bytes
// count as one byte, so walks always advance. For example, 0xC3 >> 5 is 6, so it gives 2.
size_t CharBytes(unsigned char c) { return c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1; }

// Byte offset after `chars` characters (or the end).
size_t ByteOffset(const std::string& s, size_t chars) {
  size_t at = 0;
  // Clamped to the string's size, so a sequence cut short at the end never steps past it; "Zoë"
  // with 3 characters gives offset 4.
  for (size_t n = 0; n < chars && at < s.size(); ++n) at = std::min(s.size(), at + CharBytes(static_cast<unsigned char>(s[at])));
  return at;
}

size_t CountChars(const std::string& s) {
  size_t n = 0;
  // A sequence cut short at the end still counts as one character.
  for (size_t at = 0; at < s.size(); at += CharBytes(static_cast<unsigned char>(s[at]))) ++n;
  return n;
}

bool ReadNumber(const std::string& t, int32_t& value) {
  // At most 9 digits, so value * 10 never overflows int32; signs, blanks and other characters are
  // refused, so no value is negative.
  if (t.empty() || t.size() > 9) return false;
  value = 0;
  for (char c : t) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return true;
}

std::string RightAligned4(int32_t v) {
  char buf[16];
  // Pads to four columns; longer numbers widen the field, which is why ParseRecord reads words
  // rather than fixed columns.
  std::snprintf(buf, sizeof buf, "%4d", v);
  return buf;
}

std::string WithoutBlanks(const std::string& s) {
  std::string out;
  // Only spaces are removed; tabs and other blanks stay.
  for (char c : s)
    if (c != ' ') out += c;
  return out;
}

}  // namespace

// ---- records ------------------------------------------------------------------

bool ParseRecord(const std::string& text, HallRecord& out) {
  std::string t = text;
  const size_t chars = CountChars(t);
  // For example, a 15-character record gets "---" in front of it.
  if (chars < kShortestRecord) t.insert(0, kShortestRecord - chars, '-');
  const size_t cut = ByteOffset(t, kNameChars);
  out = HallRecord{};
  out.name = t.substr(0, cut);
  // The fields after the name are read as words rather than at fixed
  // places: a result of five digits pushes the later fields along.
  std::vector<std::string> words;
  for (size_t at = cut; at < t.size();) {
    // When no blank follows, npos is clamped to the size, and at moves past the string, ending the
    // loop.
    const size_t end = std::min(t.find(' ', at), t.size());
    // Runs of blanks give empty words, which are skipped.
    if (end > at) words.push_back(t.substr(at, end - at));
    at = end + 1;
  }
  if (words.size() < 2) return false;
  // "0000" marks an empty rank; its result is left as the HallRecord default.
  if (words[0] == "0000") {
    out.empty = true;
  } else {
    if (!ReadNumber(words[0], out.result)) return false;
    out.empty = false;
  }
  if (!ReadNumber(words[1], out.second)) return false;
  // The date is optional, and any words after it are ignored.
  out.date = words.size() >= 3 ? words[2] : std::string();
  return true;
}

std::string RecordName(const std::string& name) {
  // Truncated to 8 characters and padded back to 8 with blanks; CountChars(n) is at most 8 here,
  // so the subtraction cannot wrap.
  std::string n = name.substr(0, ByteOffset(name, kNameChars));
  n.append(kNameChars - CountChars(n), ' ');
  return n;
}

std::string MakeRecord(const std::string& name, int32_t result, int32_t second, const std::string& date) {
  // Example: MakeRecord("Ann", 1234, 5, date) gives "Ann      1234    5 " followed by the date.
  return RecordName(name) + " " + RightAligned4(result) + " " + RightAligned4(second) + " " + date;
}

std::string ShortDateToRecord(const std::string& shortDate) {
  // Shortens "dd/mm/yyyy" to "dd/mm/yy" by dropping the century digits; any other length passes
  // unchanged.
  if (shortDate.size() == 10) return shortDate.substr(0, 6) + shortDate.substr(8, 2);
  return shortDate;
}

std::string RecordDate(const TimeOfDay& now) {
  // A missing part of the date gives kNoDate, which listings show as blank.
  if (now.year <= 0 || now.month <= 0 || now.day <= 0) return kNoDate;
  // Our short date is day/month/year with the year in full.
  char buf[32];
  // Each modulo keeps its field within its width, so the text is always 10 characters and
  // ShortDateToRecord shortens it.
  std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", now.day % 100, now.month % 100, now.year % 10000);
  return ShortDateToRecord(buf);
}

std::string MinutesSeconds(int32_t seconds) {
  // Negatives show as 00:00; minutes are not capped and may take more than two digits.
  if (seconds < 0) seconds = 0;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d:%02d", seconds / 60, seconds % 60);
  return buf;
}

// ---- the tables -------------------------------------------------------------------

HallOfFame::HallOfFame(Core& core) : core_(core) {}

HallOfFame::~HallOfFame() {
  // Clears the core's pointer only while it still points here.
  if (core_.hall == this) core_.hall = nullptr;
}

void HallOfFame::Attach() {
  core_.hall = this;
  // Loading a layout forgets the newest entry; a newly registered layout gets its table as the
  // last layout board.
  core_.layoutLoaded.connect([this] { ForgetNewest(); });
  core_.newLayoutRegistered.connect([this](const std::string&) { AddTable(core_.layoutCount()); });
}

// The end of a game hands over the value its table keeps: a score kept in
// hundreds comes already counted in hundreds, which the tables here count
// from the whole score.
bool HallOfFame::resultQualifies(int32_t total, int32_t board) const {
  // The value is multiplied back to the whole score, and ResultValue divides it again: with
  // hallUnit 100, a total of 12 becomes 1200 and then 12.
  return Qualifies(board, total * TraitsOf(board).hallUnit);
}

bool HallOfFame::enterResult(int32_t total, int32_t board) {
  return EnterHallOfFame(total * TraitsOf(board).hallUnit, board);
}

std::vector<HallTable> HallOfFame::LevelTables() const {
  std::vector<HallTable> tables;
  // Only levels with a non-empty hall section get tables, in the order of games and then of their
  // levels, which fixes the dialog's line order.
  for (const Game* g : core_.games)
    for (const GameLevel& level : g->levels())
      if (level.hallSection && *level.hallSection)
        tables.push_back({level.boardCode, level.hallSection, level.hallCaption, g->traits()});
  return tables;
}

GameTraits HallOfFame::TraitsOf(int board) const {
  // Layout boards 1 to layoutCount use default traits; other board codes take the traits of the
  // game owning them.
  if (board >= 1 && board <= core_.layoutCount()) return GameTraits{};
  const Game* g = core_.GameOfBoard(board);
  return g ? g->traits() : GameTraits{};
}

std::string HallOfFame::SectionOf(int board) const {
  // A layout's section is its name without blanks, so names differing only in spaces share one
  // table.
  if (board >= 1 && board <= core_.layoutCount()) return WithoutBlanks(core_.layoutNames[board]);
  for (const HallTable& t : LevelTables())
    if (t.board == board) return t.section;
  return {};
}

void HallOfFame::ReadTable(int board, const std::string& section) {
  Table_& t = tables_[board];
  for (int r = 1; r <= kRanks; ++r) {
    const std::string raw = file_.readString(section, "Rank" + std::to_string(r), kEmptyRecord);
    std::string v = raw;
    const size_t chars = CountChars(v);
    if (chars < kShortestRecord) v.insert(0, kShortestRecord - chars, '-');
    // A record that cannot be read is kept as it stands, to be written back
    // untouched; it shows nothing and ranks nothing.
    HallRecord rec;
    // A record that parses is stored in its padded form.
    t[r - 1] = ParseRecord(v, rec) ? v : raw;
  }
}

void HallOfFame::Read() {
  file_.open(Path());
  // Tables are rebuilt on each read: layouts first, then level tables.
  tables_.clear();
  for (int k = 1; k <= core_.layoutCount(); ++k) ReadTable(k, SectionOf(k));
  for (const HallTable& t : LevelTables()) ReadTable(t.board, t.section);
  read_ = true;
  // After a read error the tables still hold what was read or the defaults, but Write then leaves
  // the file alone.
  if (!file_.readError().empty()) {
    std::string text = core_.GetMessage("The hall of fame could not be read: %s; scores will not be saved this time");
    if (const size_t p = text.find("%s"); p != std::string::npos) text.replace(p, 2, file_.readError());
    core_.host.messageBox(text, "Tavoru", MsgButtons::Ok, MsgIcon::Warning);
  }
}

void HallOfFame::AddTable(int board) {
  // Before Read this does nothing, since Read loads every table itself.
  if (read_ && board >= 1 && board <= core_.layoutCount()) ReadTable(board, SectionOf(board));
}

bool HallOfFame::Write(std::string& error) {
  // A file that could not be read keeps its scores; the player was told.
  if (!read_ || !file_.readError().empty()) return true;
  // The batch lets commit write all sections together.
  file_.beginBatch();
  auto writeAll = [this](const std::string& section, const Table_& t) {
    for (int r = 1; r <= kRanks; ++r) file_.writeString(section, "Rank" + std::to_string(r), t[r - 1]);
  };
  for (int k = 1; k <= core_.layoutCount(); ++k) {
    const auto it = tables_.find(k);
    if (it == tables_.end()) continue;
    const std::string section = SectionOf(k);
    // A table whose records all contain a run of eight dashes has its section erased instead of
    // written.
    const bool any = std::any_of(it->second.begin(), it->second.end(),
                                 [](const std::string& e) { return e.find("--------") == std::string::npos; });
    if (any)
      writeAll(section, it->second);
    else
      file_.eraseSection(section);
  }
  // The games' tables in the order of their board codes, the order the
  // file has always had; a table read before its game was registered stays.
  std::vector<HallTable> levels = LevelTables();
  // The stable sort keeps the LevelTables order among tables sharing a board code.
  std::stable_sort(levels.begin(), levels.end(), [](const HallTable& a, const HallTable& b) { return a.board < b.board; });
  for (const HallTable& t : levels) writeAll(t.section, tables_[t.board]);
  if (file_.commit()) return true;
  error = file_.error();
  return false;
}

bool HallOfFame::SaveNow() {
  std::string error;
  if (Write(error)) return true;
  core_.host.messageBox(error, "Tavoru", MsgButtons::Ok, MsgIcon::Error);
  return false;
}

std::array<std::string, kRanks> HallOfFame::Table(int board) const {
  // A board without a table gives a copy filled with cleared records.
  const auto it = tables_.find(board);
  if (it != tables_.end()) return it->second;
  Table_ t;
  t.fill(kClearedRecord);
  return t;
}

HallRecord HallOfFame::Entry(int board, int rank) const {
  HallRecord rec;
  const auto it = tables_.find(board);
  // An unknown board, a rank outside 1 to kRanks or an unreadable record gives a default
  // HallRecord.
  if (it == tables_.end() || rank < 1 || rank > kRanks || !ParseRecord(it->second[rank - 1], rec)) return HallRecord{};
  return rec;
}

// ---- the end of a game ---------------------------------------------------------------

int32_t HallOfFame::ResultValue(int board, int32_t total) const { return total / TraitsOf(board).hallUnit; }

int HallOfFame::PlaceFor(int board, int32_t result) const {
  // Below every better result, above equal ones.  On a table in order this
  // is the first rank that is empty or not better; a table with a hole or a
  // damaged record in it still never gets a result above a better one.
  const auto it = tables_.find(board);
  // kRanks + 1 means no place.
  if (it == tables_.end()) return kRanks + 1;
  const bool higher = MoreIsBetter(board);
  int place = 1;
  for (int r = 1; r <= kRanks; ++r) {
    HallRecord e;
    if (!ParseRecord(it->second[r - 1], e) || e.empty) continue;
    // Example where more is better, with ranks 900, 800, 700: a result of 800 beats only rank 1's
    // 900, so it gets place 2, above the equal 800.
    if (higher ? e.result > result : e.result < result) place = r + 1;
  }
  return place;
}

bool HallOfFame::Qualifies(int board, int32_t total) const {
  // Nothing enters while the hall is disabled or the board has no table.
  if (!core_.options[Opt::EnableHall] || !HasTable(board)) return false;
  const int32_t value = ResultValue(board, total);
  // When more is better, a value of zero or less never enters.
  if (MoreIsBetter(board) && value <= 0) return false;
  // Equal to rank 10 is not enough.
  HallRecord last;
  // Without this check PlaceFor would put a value equal to the last rank above it.
  if (ParseRecord(tables_.at(board)[kRanks - 1], last) && !last.empty && last.result == value) return false;
  return PlaceFor(board, value) <= kRanks;
}

int HallOfFame::AddHall(int board, int32_t result, int32_t second) {
  const auto it = tables_.find(board);
  if (it == tables_.end()) return 0;
  Table_& t = it->second;
  const int place = PlaceFor(board, result);
  if (place > kRanks) return 0;
  // The entries below move down one rank into the first empty one, else
  // rank 10 is dropped.  Damaged records move with them, unchanged.
  int hole = kRanks;
  for (int r = place; r <= kRanks; ++r) {
    HallRecord e;
    if (ParseRecord(t[r - 1], e) && e.empty) {
      hole = r;
      break;
    }
  }
  for (int r = hole; r > place; --r) t[r - 1] = t[r - 2];
  // The record takes the current player name and today's date.
  t[place - 1] = MakeRecord(core_.settings.playerName, result, second, RecordDate(core_.host.timeOfDay()));
  newestRank_ = place;
  newestBoard_ = board;
  return place;
}

bool HallOfFame::EnterHallOfFame(int32_t total, int board) {
  if (!Qualifies(board, total)) return false;
  const Game* game = core_.GameOfBoard(board);
  // The second value is the level reached for games that keep it, otherwise the penalty seconds.
  const int32_t second = TraitsOf(board).hallKeepsLevel ? game->levelReached() : core_.penaltySeconds;
  if (AddHall(board, ResultValue(board, total), second) == 0) return false;
  // Written at once: an entry must not wait for a clean exit.
  SaveNow();
  hallPanelDirty = true;
  core_.host.refreshSidePanel();
  // While this flag is set, PlayerNameChange renames the new record and GenerateList highlights
  // it.
  newEntryDialog = true;
  const std::optional<int> chosen = showDialog ? showDialog() : std::nullopt;
  newEntryDialog = false;
  // Closing the dialog without a choice gives false even though the entry was added and saved.
  if (!chosen) return false;
  Launch(*chosen);
  return true;
}

std::string HallOfFame::FinalText(int board, int32_t elapsed, int32_t penalty) const {
  // A score where fewer is better reaches the top at nothing left.
  const GameResult result = TraitsOf(board).result;
  // Shows a score unless results are times, or fewer is better and nothing is left.
  if (result != GameResult::Time && (result != GameResult::FewerIsBetter || elapsed > 0))
    return core_.GetMessage("Your final score is") + " " + std::to_string(elapsed);
  if (result == GameResult::FewerIsBetter) return core_.GetMessage("You reached the top ! Great !");
  const int32_t total = std::max(0, elapsed + penalty);
  char buf[16];
  // Minutes are taken modulo 100 to fit two digits.
  std::snprintf(buf, sizeof buf, "%02d:%02d", total / 60 % 100, total % 60);
  return core_.GetMessage("Your final time is") + " " + buf;
}

GameOverTexts HallOfFame::EndOfGameTexts(int board, int32_t elapsed, int32_t penalty) const {
  GameOverTexts t;
  if (MoreIsBetter(board)) {
    t.firstLine = core_.GetMessage("Game Over !") + "   ";
  } else {
    t.firstLine = core_.GetMessage("Congratulations !");
    t.secondLine = core_.GetMessage("You finished the board...");
  }
  t.finalText = FinalText(board, elapsed, penalty);
  // The table's value is the elapsed value plus the penalty.
  t.enterFame = Qualifies(board, elapsed + penalty);
  return t;
}

void HallOfFame::Launch(int board) {
  core_.boardNumber = board;
  // Layout boards load their layout; any other board code starts a new game with that board
  // number.
  if (board >= 1 && board <= core_.layoutCount())
    core_.LoadlayoutClick(board);
  else
    core_.NewGame();
}

// ---- the dialog ---------------------------------------------------------------------------

std::vector<std::string> HallOfFame::BoardList() const {
  std::vector<std::string> lines;
  for (int k = 1; k <= core_.layoutCount(); ++k) lines.push_back(core_.layoutNames[k] + " " + core_.GetMessage("Layout"));
  for (const HallTable& t : LevelTables()) lines.push_back(core_.GetMessage(t.caption));
  return lines;
}

int HallOfFame::BoardOfLine(int line) const {
  const int layouts = core_.layoutCount();
  if (line >= 0 && line < layouts) return line + 1;
  const std::vector<HallTable> levels = LevelTables();
  // Out of range gives board 0.
  if (line >= layouts && line < layouts + static_cast<int>(levels.size())) return levels[line - layouts].board;
  return 0;
}

int HallOfFame::LineOfBoard(int board) const {
  if (board >= 1 && board <= core_.layoutCount()) return board - 1;
  const std::vector<HallTable> levels = LevelTables();
  for (size_t j = 0; j < levels.size(); ++j)
    if (levels[j].board == board) return core_.layoutCount() + static_cast<int>(j);
  return -1;
}

HallListing HallOfFame::GenerateList(int board) const {
  HallListing l;
  l.line = LineOfBoard(board);
  const GameTraits traits = TraitsOf(board);
  const bool score = traits.result != GameResult::Time, level = traits.hallKeepsLevel;
  l.resultHead = core_.GetMessage(score ? "Score" : "Time");
  l.secondHead = core_.GetMessage(level ? "Level" : "Malus");
  const Table_ table = Table(board);
  for (int r = 1; r <= kRanks; ++r) {
    HallRecord e;
    // Unreadable records are shown as cleared ones.
    if (!ParseRecord(table[r - 1], e)) ParseRecord(kClearedRecord, e);
    HallRow& row = l.rows[r - 1];
    row.rank = r;
    row.name = e.empty ? " " : e.name;
    row.highlighted = newEntryDialog && board == core_.boardNumber && r == newestRank();
    if (score) {
      if (e.empty) {
        row.result = "   ";
      } else {
        // int64 keeps the multiplication from overflowing. The x position follows the digit count:
        // 12345 has 5 digits and goes to 155; fewer than 4 digits are padded to 4 and go to 157.
        const std::string n = std::to_string(int64_t{e.result} * traits.hallUnit);
        row.resultX = n.size() > 5 ? 151 : n.size() == 5 ? 155 : n.size() == 4 ? 158 : 157;
        row.result = (n.size() < 4 ? std::string(4 - n.size(), ' ') : std::string()) + n;
      }
    } else {
      row.result = e.empty ? "   " : MinutesSeconds(e.result);
    }
    if (level)
      row.second = e.second == 0 ? "" : (e.second < 10 ? "   " : "  ") + std::to_string(e.second);
    else if (!score)
      row.second = e.empty ? "   " : MinutesSeconds(e.second);
    row.date = e.date == kNoDate ? "" : e.date;
  }
  return l;
}

bool HallOfFame::PlayerNameChange(const std::string& text) {
  // Two special names switch the alternate picture set and save the choice, and are then still
  // taken as the player name.
  if (text == "Quokka" || text == "Marigold") {
    const bool alternate = text == "Quokka";
    core_.settings.altGirlSet = alternate;
    if (settingsFile && !settingsFile->writeBool(kSettingsSection, "Quokka", alternate))
      core_.host.messageBox(settingsFile->error(), "Tavoru", MsgButtons::Ok, MsgIcon::Error);
    hallPanelDirty = true;
    core_.host.refreshSidePanel();
  }
  std::string& player = core_.settings.playerName;
  if (!newEntryDialog) {
    // Outside the entry dialog only the player name changes, with a leading blank turned into '-'.
    player = text.empty() ? "-" : text;
    if (player[0] == ' ') player[0] = '-';
    return false;
  }
  if (text == player) return false;
  player = text.empty() ? "-" : text;
  // Without an entry of this game on the current board there is nothing
  // to rename.
  const int rank = newestRank();
  const auto it = tables_.find(core_.boardNumber);
  if (rank < 1 || it == tables_.end()) return false;
  std::string name = player;
  if (name[0] == ' ') name[0] = '-';
  std::string& record = it->second[rank - 1];
  // Only the 8-character name field is replaced; the rest of the record stays.
  record = RecordName(name) + record.substr(ByteOffset(record, kNameChars));
  SaveNow();
  hallPanelDirty = true;
  core_.host.refreshSidePanel();
  return true;
}

bool HallOfFame::DeleteHighscoresClick(int board) {
  const MsgAnswer a =
      core_.host.messageBox(core_.GetMessage("Do you really want to remove the Hall of Fame entries for this layout ?"),
                            core_.GetMessage("Please confirm"), MsgButtons::OkCancel, MsgIcon::Question);
  bool cleared = false;
  const auto it = tables_.find(board);
  if (a == MsgAnswer::Ok && it != tables_.end()) {
    it->second.fill(kClearedRecord);
    // The newest rank is forgotten so nothing on the cleared board is highlighted.
    if (board == newestBoard_) newestRank_ = 0;
    SaveNow();
    cleared = true;
  }
  // The panel is refreshed even when the player cancels.
  hallPanelDirty = true;
  core_.host.refreshSidePanel();
  return cleared;
}

void HallOfFame::ShowHallPanel() {
  // The panel is refreshed only when it is turned on.
  core_.options.flip(Opt::ShowHallFame);
  if (core_.options[Opt::ShowHallFame]) {
    hallPanelDirty = true;
    core_.host.refreshSidePanel();
  }
}

// ---- the side panel ----------------------------------------------------------------------

int HallOfFame::GirlPicture() {
  const Game* g = core_.GameOf(core_.mode == Mode::Paused ? core_.modeBeforePause : core_.mode);
  // Without a game, a fixed picture number is used for each picture set.
  if (!g) return core_.settings.altGirlSet ? 12 : 1;
  return g->girlPicture(core_.settings.altGirlSet);
}

HallPanel HallOfFame::ShowPanelHOF(int panelHeight, int pictureHeight) {
  HallPanel p;
  const Options& o = core_.options;
  // Nothing is drawn while the panel is hidden or while Total is on.
  if (!o[Opt::ShowHallFame] || o[Opt::Total]) return p;
  p.drawn = true;
  const Game* playing = core_.Playing();
  const GameTraits shown = playing ? playing->traits() : GameTraits{};
  int d;
  if (o[Opt::ShowGirls] && !(o[Opt::ShowCurrentTile] && shown.panelShowsCurrentTile) && !shown.panelShowsPlayers)
    d = 90;
  else if (shown.panelShowsPlayers)
    d = 20;
  else if (o[Opt::ShowCurrentTile])
    d = 10;
  else
    d = -20;
  // The panel height overrides the options' offset: 568 or more gives 30, below 468 gives 92, and
  // heights in between keep it.
  if (panelHeight >= 568)
    d = 30;
  else if (panelHeight < 468)
    d = 92;
  p.offset = d;
  const bool girlRoom = d == 30 || d == 90;
  if (girlRoom) core_.IsItFree();
  // During startup only a black panel is drawn.
  if (core_.startingUp) {
    p.black = true;
    return p;
  }
  const int saveHofHeight = 2 * panelHeight;
  // Picture tops stack by pictureHeight, up to four, stopping at twice the panel height; a height
  // of 0 or less gives only the top at 0.
  for (int k = 0; k < 4; ++k) {
    const int top = k * std::max(pictureHeight, 0);
    if (k > 0 && (pictureHeight <= 0 || top >= saveHofHeight)) break;
    p.pictureTops.push_back(top);
  }
  // The title appears only for offsets below 90.
  if (d < 90) {
    p.title = true;
    p.titleTop = core_.GetMessage("HALL OF");
    p.titleBottom = core_.GetMessage("FAME");
    p.titleTopY = 50 - d;
    p.titleBottomY = 70 - d;
  }
  if (girlRoom && o[Opt::ShowGirls]) p.girl = GirlPicture();
  const int board = core_.boardNumber;
  const GameTraits traits = TraitsOf(board);
  const bool score = traits.result != GameResult::Time;
  for (int r = 1; r <= kRanks; ++r) {
    const HallRecord e = Entry(board, r);
    if (e.empty) continue;
    HallPanel::Row row;
    row.name = e.name;
    // Rows are 27 apart: with r = 1 and d = 30, the name is at 78 and the value at 91.
    row.nameY = 27 * r + 81 - d;
    row.newest = r == newestRank();
    row.valueY = 27 * r + 94 - d;
    if (score) {
      const std::string n = std::to_string(int64_t{e.result} * traits.hallUnit);
      // Leading blanks follow the digit count: 3 digits get 4 blanks, and more than 5 digits get
      // none.
      static constexpr int kLead[] = {0, 8, 6, 4, 2, 1};  // blanks before 1 to 5 digits
      row.value = std::string(n.size() <= 5 ? kLead[n.size()] : 0, ' ') + n;
    } else {
      row.value = MinutesSeconds(e.result);
    }
    p.rows.push_back(std::move(row));
  }
  return p;
}

}  // namespace tavoru
