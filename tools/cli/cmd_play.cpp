/*
 * Plays a game without a window, driven by a script. RunPlay reads the options, sets the starting
 * time of day on a CliHost, finds the registered PlayGame by name and lets it build a PlayDriver,
 * then feeds the script through RunPlayScript. tick advances the host clock before each driver
 * tick, answer sets the next message box reply, and dump prints the driver's state and the status
 * line. Every other verb goes first to the driver, then to save or load, and then to the core's
 * back, restart, hint and shuffle. Words, WordToInt and RestOfLine split and read script lines,
 * and the edit command uses them too.
 */
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>

#include "persist/saved_game.h"
#include "persist/startup.h"
#include "play.h"

namespace tavoru::cli {

namespace {

// A function-local static is built on first use, so a registration that runs before main still
// finds the list constructed.
std::vector<PlayGame>& Games() {
  static std::vector<PlayGame> games;
  return games;
}

TimeOfDay ParseTime(const std::string& text) {
  int h, m, s, ms;
  char c1, c2, c3;
  std::istringstream in(text);
  // The text must be exactly 12 characters long, as in HH:MM:SS.mmm, so '9:05:00.000' (11
  // characters) is refused. Each field is range-checked after parsing.
  if (text.size() != 12 || !(in >> h >> c1 >> m >> c2 >> s >> c3 >> ms) || c1 != ':' || c2 != ':' || c3 != '.' ||
      h < 0 || h > 23 || m < 0 || m > 59 || s < 0 || s > 59 || ms < 0 || ms > 999)
    Fail("--time: expected HH:MM:SS.mmm, got '" + text + "'");
  return {h, m, s, ms};
}

// The tick count grows by ms and wraps as any uint32_t does. The time of day is turned into
// milliseconds since midnight, advanced, and wrapped at 24 hours. For example, 23:59:59.900 plus
// 250 ms gives 86,400,150, which modulo 86,400,000 is 150, that is 00:00:00.150.
void Advance(CliHost& host, int ms) {
  host.now += static_cast<uint32_t>(ms);
  long total = ((host.time.hour * 60L + host.time.minute) * 60 + host.time.second) * 1000 + host.time.millisecond + ms;
  total %= 24L * 3600 * 1000;
  host.time.millisecond = static_cast<int>(total % 1000);
  host.time.second = static_cast<int>(total / 1000 % 60);
  host.time.minute = static_cast<int>(total / 60000 % 60);
  host.time.hour = static_cast<int>(total / 3600000);
}




// "save FILE" and "load FILE", as the commands Save Game and Load Game do
// them; a refused load leaves the game and says why on the status line.
void SaveOrLoad(Core& core, const std::string& verb, const std::string& path) {
  if (verb == "save") {
    std::string error;
    // A failed write, like a refused load below, only puts its reason on the status line, and the
    // script goes on.
    if (!WriteSavedGame(core, path, error)) core.ShowStatus(error);
    return;
  }
  const LoadOutcome out = LoadSavedGameFile(core, path);
  if (!out.loaded) core.ShowStatus(out.message);
}

void Dump(std::ostream& out, PlayDriver& driver, const Core& core) {
  driver.dump(out);
  out << "status " << core.lastStatus() << "\n";
}

}  // namespace

// An invalid_argument from any line becomes a ScriptError carrying the line number and the text,
// for the caller to report. filesAllowed decides whether save and load lines are accepted.
void RunPlayScript(std::istream& script, CliHost& host, Core& core, PlayDriver& driver, std::ostream& out,
                   bool filesAllowed) {
  std::string line;
  for (int number = 1; std::getline(script, line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const auto w = Words(line);
    if (w.empty() || w[0][0] == '#') continue;
    const std::string& verb = w[0];
    try {
      if (verb == "tick") {
        // tick N runs N driver ticks, and before each one advances the host clock by
        // driver.tickMillis(), so the clock and the game stay in step. N may be 0.
        const int n = WordToInt(w, 1, 0, 10000000);
        if (w.size() != 2) throw std::invalid_argument("extra words");
        for (int i = 0; i < n; ++i) {
          Advance(host, driver.tickMillis());
          driver.tick();
        }
      } else if (verb == "answer" && w.size() == 2 && (w[1] == "yes" || w[1] == "no")) {
        // Only the next message box that has a choice takes this answer; CliHost resets it to yes
        // after using it.
        host.nextAnswer = w[1] == "yes" ? MsgAnswer::Yes : MsgAnswer::No;
      } else if (verb == "dump" && w.size() == 1) {
        Dump(out, driver, core);
      } else if (!driver.action(verb, w)) {
        // save and load take the rest of the line as the file name, so a name with blanks works.
        if ((verb == "save" || verb == "load") && w.size() >= 2 && filesAllowed) {
          SaveOrLoad(core, verb, RestOfLine(line, verb));
          continue;
        }
        // The core commands take no arguments; any extra word makes the line bad.
        if (w.size() != 1) throw std::invalid_argument("unknown line");
        if (verb == "back") core.Back();
        else if (verb == "restart") core.Restart();
        else if (verb == "hint") core.Hint();
        else if (verb == "shuffle") core.Shuffle1Click();
        else throw std::invalid_argument("unknown line");
      }
    } catch (const std::invalid_argument&) {
      throw ScriptError{number, line};
    }
  }
}

namespace {

int RunPlay(const Args& args) {
  ArgReader r(args);
  std::string timeText, level, scriptPath, dir, layout;
  if (!r.option("--time", timeText)) Fail("missing --time HH:MM:SS.mmm");
  r.option("--level", level);
  r.option("--dir", dir);
  // The layout a driver was told to play is the layout file in use, which a
  // saved solitaire game names; the driver reads the option itself.
  ArgReader(args).option("--layout", layout);
  const bool haveScript = r.option("--script", scriptPath);
  // The game name must be the very first argument, before any option.
  if (args.empty() || args[0].empty() || args[0][0] == '-') Fail("expected GAME first");
  const std::string game = args[0];
  const PlayGame* found = FindPlayGame(game);
  if (!found) Fail("unknown game '" + game + "'");

  CliHost host;
  host.time = ParseTime(timeText);
  Core core(host);
  core.mode = Mode::Welcome;
  UseDirectories(core, dir);
  PlayContext ctx{host, core, level, r};
  std::unique_ptr<PlayDriver> driver = found->make(ctx);
  // When the driver set no layout file, the core gets the --layout value, which may be empty.
  if (core.layoutFile.empty()) core.layoutFile = layout;
  const auto rest = r.positional();
  // Once the driver has read its options, the game name is expected to be the only positional word
  // left.
  if (rest.size() != 1) Fail("unexpected argument '" + rest.back() + "'");

  std::ifstream file;
  if (haveScript) {
    file.open(scriptPath);
    if (!file) Fail(scriptPath + ": cannot open the script");
  }
  std::ostringstream out;
  try {
    // With no --script, no lines run, and only the final dump is printed.
    if (haveScript) RunPlayScript(file, host, core, *driver, out, true);
  } catch (const ScriptError& e) {
    // The dumps made before the bad line are printed before the failure.
    std::cout << out.str();
    Fail(scriptPath + ":" + std::to_string(e.lineNumber) + ": bad line '" + e.line + "'");
  }
  Dump(out, *driver, core);
  std::cout << out.str();
  return 0;
}

}  // namespace

bool RegisterPlayGame(const PlayGame& g) {
  Games().push_back(g);
  return true;
}

const PlayGame* FindPlayGame(const std::string& name) {
  for (const auto& g : Games())
    if (name == g.name) return &g;
  return nullptr;
}

int WordToInt(const std::vector<std::string>& words, size_t index, int lo, int hi) {
  if (index >= words.size()) throw std::invalid_argument("missing number");
  const std::string& t = words[index];
  // Only strings of at most 9 characters made of digits and '-' pass, so stoi never sees a value
  // beyond int range. A lone '-' or '--5' makes stoi throw, which is reported as 'not a number'.
  if (t.empty() || t.size() > 9 || t.find_first_not_of("0123456789-") != std::string::npos)
    throw std::invalid_argument("not a number");
  int v = 0;
  try {
    v = std::stoi(t);
  } catch (...) {
    throw std::invalid_argument("not a number");
  }
  if (v < lo || v > hi) throw std::invalid_argument("out of range");
  return v;
}

std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> w;
  for (std::string s; in >> s;) w.push_back(s);
  return w;
}

// The rest of the line after its verb, blanks at either end removed: a file
// name or a layout name may hold blanks.
std::string RestOfLine(const std::string& line, const std::string& verb) {
  // The search starts after the first occurrence of the verb. The verb is the line's first word,
  // so that occurrence is the verb itself. For example, 'save  my game.sav ' gives 'my game.sav'.
  size_t at = line.find(verb) + verb.size();
  while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
  size_t end = line.size();
  while (end > at && (line[end - 1] == ' ' || line[end - 1] == '\t')) --end;
  return line.substr(at, end - at);
}

void UseDirectories(Core& core, const std::string& given) {
  ProgramDirs dirs;
  if (given.empty()) {
    dirs = FindProgramDirs(ExecutableDir());
  } else {
    // A given directory gets a trailing '/' and then serves as the program, config and data
    // directory all at once.
    dirs.program = given.back() == '/' ? given : given + '/';
    dirs.config = dirs.data = dirs.program;
  }
  core.programDir = dirs.program;
  core.configDir = dirs.config;
  core.dataDir = dirs.data;
  MakePlayerDirs(core);
}

TAVORU_CLI_COMMAND("play",
                   "  play GAME --time HH:MM:SS.mmm [--level LEVEL] [--script FILE] [--dir DIR]\n"
                   "      Plays a game headlessly from a script and prints its state.  GAME and LEVEL:\n"
                   "        solitaire --layout FILE --seed N [--winnable] [--vertical]\n"
                   "        rivers (easy, hard), memory (easy, hard), clicks (easy, normal, hard),\n"
                   "        slider (easy, hard), hashira (start level 1 to 10)\n"
                   "      --time is the time of day at the start; the tick count starts at 0.\n"
                   "      Script lines: pick N, click C R, key left|right|up|down, release,\n"
                   "      tick N, back, restart, hint, shuffle, answer yes|no, dump ('#' starts a comment),\n"
                   "      save FILE and load FILE (a saved game of Solitaire, Rivers or Slider; a refused\n"
                   "      load leaves the game and shows why as its status).  --dir is the program\n"
                   "      directory whose Layouts a saved solitaire game names (default: the one the\n"
                   "      window uses, the installed content for an installed copy).",
                   RunPlay);

}  // namespace tavoru::cli
