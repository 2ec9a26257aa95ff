// What each command row of the window does: one handler per command, found
// by the row's act, by the option an option row flips, or, for a command
// that starts a level of a game, by the games' level tables.  The window
// registers its handlers once; menus, toolbar, shortcuts and welcome
// buttons all run rows through here.
#pragma once

#include <functional>
#include <initializer_list>
#include <unordered_map>
#include <vector>

#include "engine/commands.h"
#include "games/game.h"

class QAction;

namespace tavoru {

class ActionRegistry {
 public:
  // source: the menu item or button that was used (null when none).
  using Handler = std::function<void(const CommandDef& row, QAction* source)>;

  void on(Act act, Handler handler);
  void on(std::initializer_list<Act> acts, const Handler& handler);
  // A row that flips `option` (act OptionChanged).
  void onOption(Opt option, Handler handler);
  void onOptions(std::initializer_list<Opt> options, const Handler& handler);
  // An option row without a handler of its own.
  void onOtherOption(Handler handler);
  // A row that names a level in the level table of one of `games`.
  void onLevel(std::function<const std::vector<Game*>&()> games, std::function<void(const GameLevel&)> start);

  bool empty() const { return byAct_.empty(); }
  // Runs the row's handler; false when the row has none.
  bool run(const CommandDef& row, QAction* source) const;
  bool handles(const CommandDef& row) const;

 private:
  // The handler of the row (its act's, its option's), or null; `level`:
  // the level the row starts when it has no handler of its own.
  const Handler* find(const CommandDef& row, const GameLevel** level) const;

  std::unordered_map<Act, Handler> byAct_;
  std::unordered_map<Opt, Handler> byOption_;
  Handler otherOption_;
  std::function<const std::vector<Game*>&()> games_;
  std::function<void(const GameLevel&)> startLevel_;
};

}  // namespace tavoru
