// Scripted play: `tavoru-cli play GAME ...`.  cmd_play.cpp reads the script
// and handles the lines every game shares; each game brings a driver (one
// file, play_<game>.cpp) for its own lines, its tick and its dump.
#pragma once

#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "cli_host.h"
#include "command.h"

namespace tavoru::cli {

class PlayDriver {
 public:
  virtual ~PlayDriver() = default;
  // Milliseconds of the game's own timer: 50, or 12 in Hashira.
  virtual int tickMillis() const { return 50; }
  // One tick of that timer; the clock has already moved on.
  virtual void tick() = 0;
  // A script line of this game ("pick", "click", "key", ...).  Return false
  // when the verb is not one of this game's; throw std::invalid_argument for
  // a bad argument.
  virtual bool action(const std::string& verb, const std::vector<std::string>& words) = 0;
  // Everything of the state dump but the closing "status" line.
  virtual void dump(std::ostream& out) = 0;
};

struct PlayContext {
  CliHost& host;
  Core& core;
  std::string level;  // empty when not given
  ArgReader& args;    // the game's own options (--layout, --seed, ...)
};

using PlayFactory = std::unique_ptr<PlayDriver> (*)(PlayContext& ctx);

struct PlayGame {
  const char* name;
  PlayFactory make;
};

bool RegisterPlayGame(const PlayGame& g);
const PlayGame* FindPlayGame(const std::string& name);  // null when unknown

// A script line that cannot be played.
struct ScriptError {
  int lineNumber;
  std::string line;
};
// Plays the lines of a script (see the play command's usage); throws
// ScriptError at the first bad line.  Without filesAllowed, "save" and
// "load" lines are refused.
void RunPlayScript(std::istream& script, CliHost& host, Core& core, PlayDriver& driver, std::ostream& out,
                   bool filesAllowed);

// Shared helpers for drivers.
int WordToInt(const std::vector<std::string>& words, size_t index, int lo, int hi);
// The blank-separated words of a script line.
std::vector<std::string> Words(const std::string& line);
// The rest of a script line after its verb, blanks at either end removed.
std::string RestOfLine(const std::string& line, const std::string& verb);
// The directories the tool works in: DIR given by --dir holds the content
// and takes the player's files; otherwise those the window would use (an
// installed copy reads its installed content and writes into the player's
// data folder).
void UseDirectories(Core& core, const std::string& given);

}  // namespace tavoru::cli

#define TAVORU_PLAY_GAME(...) \
  static const bool TAVORU_CLI_CONCAT(kPlayRegistered_, __LINE__) = ::tavoru::cli::RegisterPlayGame({__VA_ARGS__})
