// The command table of the main window: every menu item with its component
// name, caption, shortcut, option or radio group, and the menu it sits in.
// The menu builder, the translation of the window and the enabling rule all
// read this one table.
#pragma once

#include <string_view>
#include <vector>

#include "engine/mode.h"
#include "engine/options.h"

namespace tavoru {

enum class Act {
  None,
  // New
  NewGame, SolitaireRandom, SolitaireSpecific, TwoPlayers, RiversEasy, RiversHard, MemoryEasy, MemoryHard,
  ClicksEasy, ClicksNormal, ClicksHard, SliderEasy, SliderHard, Hashira, Exit,
  // Play
  Back, Hint, WinningHint, BackToWinnable, Pause, Shuffle, Stop, Restart, PlayerName, Vertical, LoadGame, SaveGame,
  // View and others that only flip an option and then act
  OptionChanged, FullScreen, SetMainFont, Total, ShowMenu,
  Highlight, Go3D, Nicest, Fastest, Background3D, AnimationSpeed, AnimationType, FallSpeed,
  SetMainColor, SetEdgeColor, LoadBackground, SolidBackground, LoadTileset, ViewTiles,
  SelectLayout, CreateLayout, EditLayout, ImportLayouts, HelpContents, WhatsNew, Problems, HallOfFame, About, Redraw,
  StartAtLevel, Music,
  // The layout editor's menu
  EditorSave, EditorSaveAs, EditorTry, EditorExit, MoveLeft, MoveRight, MoveTop, MoveBottom,
};

struct CommandDef {
  std::string_view menu;     // component name of the menu it sits in ("" for top-level menus)
  std::string_view name;     // component name
  std::string_view caption;  // '&' marks the accelerator; "-" is a separator
  std::string_view shortcut; // Qt key sequence text, "" for none
  Act act = Act::None;
  Opt option = Opt::Count;   // the option whose check mark this item is
  std::string_view radio;    // radio group name, "" for none
  int value = 0;             // the item's value in its radio group / level
  bool hidden = false;
};

// Menus and items in menu order.  Top-level menus have an empty `menu`;
// submenus are items whose name is used as `menu` by later rows.
const std::vector<CommandDef>& CommandTable();
// The right-click menu of the board.
const std::vector<CommandDef>& PopupTable();
// The layout editor's menu, attached instead of the main menu while it runs.
const std::vector<CommandDef>& EditorMenuTable();

class Game;

// The enabling rule: is this command enabled in this mode?  game: the game
// of that mode (null for none), whose traits decide the game commands.
bool CommandEnabled(Act act, Mode mode, const Game* game);

}  // namespace tavoru
