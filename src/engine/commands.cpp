/*
 * Builds the three menu tables as static vectors of CommandDef rows and decides which commands are
 * enabled. Each table is filled on its first call and returned by reference; its string views
 * point at string literals, so they stay valid for the whole run. Rows are in menu order: a row
 * with an empty menu opens a top-level menu, and a row whose name later rows give as their menu is
 * a submenu. CommandEnabled never reads the tables: it judges only the action, the mode and the
 * game's traits.
 */
#include "engine/commands.h"

#include "games/game.h"

namespace tavoru {

namespace {
using A = Act;
using O = Opt;
// Opt::Count is also CommandDef's default for option, so a row that passes kNoOpt only to reach
// the radio fields behaves like a row that names no option; ViewAllLayouts and the Highlight,
// Speed, Type and Fall groups use it this way.
constexpr O kNoOpt = Opt::Count;
}  // namespace

// The main window's menu bar. No two rows in this table share a shortcut.
const std::vector<CommandDef>& CommandTable() {
  // Rows that stop early take the remaining defaults: a "-" separator gets Act::None and no
  // option, and a plain command gets no option, no radio group, value 0 and hidden false. A parent
  // is found by name, not by position, so N3DOptions1 rows resume after the Background1 submenu
  // rows, and Background (top-level) and Background1 (the 3D submenu) stay distinct. A radio value
  // is the item's number in its group, not its place: Highlight lists None, Red, Green, Blue and
  // Colored Tile with values 0, 1, 3, 4 and 2.
  static const std::vector<CommandDef> table = {
      {"", "File1", "New", "", A::None},
      {"File1", "LastPlayedGame1", "New Game", "", A::NewGame},
      {"File1", "RandomSolitaireGame1", "Solitaire (Random)", "F2", A::SolitaireRandom},
      {"File1", "NewSpecificGame1", "Solitaire (Specific)", "Ctrl+F2", A::SolitaireSpecific},
      {"File1", "MahJonggSolitaire2PlayerSingleComputer1", "Solitaire (2-Player)", "Shift+F2", A::TwoPlayers},
      {"File1", "N1", "-", ""},
      {"File1", "NewArcadeMahjonggGame1", "Rivers (Easy)", "F3", A::RiversEasy},
      {"File1", "MahJonggRiversNewGameHard1", "Rivers (Hard)", "Shift+F3", A::RiversHard},
      {"File1", "MahJonggMemoryNewGame1", "Memory (Easy)", "F4", A::MemoryEasy},
      {"File1", "MahJonggMemoryNewGameHard1", "Memory (Hard)", "Shift+F4", A::MemoryHard},
      {"File1", "MahJonggClicks1", "Clicks (Easy)", "Ctrl+F5", A::ClicksEasy},
      {"File1", "MahJonggClicksNormal1", "Clicks (Normal)", "F5", A::ClicksNormal},
      {"File1", "MahJonggClicksHard1", "Clicks (Hard)", "Shift+F5", A::ClicksHard},
      {"File1", "MahJonggSlider1", "Slider (Easy)", "F6", A::SliderEasy},
      {"File1", "SliderHard1", "Slider (Hard)", "Shift+F6", A::SliderHard},
      {"File1", "MahJonggColumns", "Hashira", "F7", A::Hashira},
      {"File1", "N2", "-", ""},
      {"File1", "Exit1", "E&xit", "Ctrl+C", A::Exit},

      {"", "Play1", "Play", "", A::None},
      {"Play1", "Undo1", "&Back", "Ctrl+Z", A::Back},
      {"Play1", "GiveHint", "&Hint", "Ctrl+H", A::Hint},
      {"Play1", "WinningHint", "&Winning Hint", "Ctrl+Shift+H", A::WinningHint},
      {"Play1", "BackToWinnable", "Back to &Last Winnable Position", "Ctrl+Shift+Z", A::BackToWinnable},
      {"Play1", "Pause1", "&Pause", "F12", A::Pause},
      {"Play1", "Shuffle1", "Shu&ffle", "Ctrl+Q", A::Shuffle},
      {"Play1", "Stoppe", "&Stop", "Ctrl+X", A::Stop},
      {"Play1", "Restart1", "&Restart", "Ctrl+R", A::Restart},
      {"Play1", "N3", "-", ""},
      {"Play1", "Changeplayername", "&Player Name", "", A::PlayerName},
      {"Play1", "Vertical", "Vertical Variation", "", A::Vertical, O::Vertical},
      {"Play1", "N4", "-", ""},
      {"Play1", "LoadGame", "Load Game", "Ctrl+L", A::LoadGame},
      {"Play1", "SaveGame", "Save Game", "Ctrl+S", A::SaveGame},

      {"", "Options1", "View", "", A::None},
      {"Options1", "Invert", "&Invert selection", "", A::OptionChanged, O::Invert},
      {"Options1", "CoolMenu1", "Cool Menu", "", A::OptionChanged, O::CoolMenu1, "", 0, true},
      {"Options1", "CoolMouse", "Cool Mouse", "", A::OptionChanged, O::CoolMouse},
      {"Options1", "CoolToolbar", "Cool Toolbar", "", A::OptionChanged, O::CoolToolbar},
      {"Options1", "FlatButtons", "Cool Buttons", "", A::OptionChanged, O::FlatButtons},
      {"Options1", "CoolStatus", "Cool Status", "", A::OptionChanged, O::CoolStatus},
      {"Options1", "GradientTiles", "Cool Tile Borders", "", A::OptionChanged, O::GradientTiles},
      {"Options1", "CoolBackground", "Cool Game Background", "", A::OptionChanged, O::CoolBackground},
      {"Options1", "CoolBackgr", "Cool Window Background", "", A::OptionChanged, O::CoolBackgr},
      {"Options1", "FullScreen", "Full Screen", "Ins", A::FullScreen, O::FullScreen},
      {"Options1", "N5", "-", ""},
      {"Options1", "ViewAllLayouts", "View All Layouts", "", A::OptionChanged, kNoOpt, "Fave", 0},
      {"Options1", "ShowFave", "View Favorites Only", "", A::OptionChanged, O::ShowFave, "Fave", 1},
      {"Options1", "N6", "-", ""},
      {"Options1", "ShowTime", "&Show Time Left", "Ctrl+I", A::OptionChanged, O::ShowTime},
      {"Options1", "Moves", "Show &Moves Left", "Ctrl+M", A::OptionChanged, O::Moves},
      {"Options1", "ShowNext", "Show Next Tiles", "Ctrl+N", A::OptionChanged, O::ShowNext},
      {"Options1", "N7", "-", ""},
      {"Options1", "Total", "Total Immersion", "Ctrl+Ins", A::Total, O::Total},
      {"Options1", "ShowHallFame", "Show Hall of &Fame", "Ctrl+F", A::OptionChanged, O::ShowHallFame},
      {"Options1", "ShowTitle", "Show Status Bar", "Ctrl+B", A::OptionChanged, O::ShowTitle},
      {"Options1", "ShowGirls", "Show Manga Girls", "Ctrl+G", A::OptionChanged, O::ShowGirls},
      {"Options1", "Toolbar1", "Show &Toolbar", "Ctrl+T", A::OptionChanged, O::Toolbar1},
      {"Options1", "ShowMenu", "Show M&enu", "Ctrl+E", A::ShowMenu, O::ShowMenu},
      {"Options1", "N8", "-", ""},
      {"Options1", "SetMainFont", "Set Main Font", "", A::SetMainFont},

      {"", "HightlightMode1", "Highlight", "", A::None},
      {"HightlightMode1", "Highlight1", "None", "", A::Highlight, kNoOpt, "Highlight", 0},
      {"HightlightMode1", "Highlight2", "Red Rectangle", "", A::Highlight, kNoOpt, "Highlight", 1},
      {"HightlightMode1", "Highlight4", "Green Rectangle", "", A::Highlight, kNoOpt, "Highlight", 3},
      {"HightlightMode1", "Highlight5", "Blue Rectangle", "", A::Highlight, kNoOpt, "Highlight", 4},
      {"HightlightMode1", "Highlight3", "Colored Tile", "", A::Highlight, kNoOpt, "Highlight", 2},
      {"HightlightMode1", "N9", "-", ""},
      {"HightlightMode1", "HighlightSlider", "Highlight Slider", "", A::OptionChanged, O::HighlightSlider},
      {"HightlightMode1", "Highlight3D", "Highlight in 3D mode", "", A::OptionChanged, O::Highlight3D},
      {"HightlightMode1", "ShowCurrentTile", "Show Current Tile", "", A::OptionChanged, O::ShowCurrentTile},
      {"HightlightMode1", "OnlyPossibleMoves", "Only Possible Moves", "", A::OptionChanged, O::OnlyPossibleMoves},

      {"", "N3DOptions1", "3D", "", A::None},
      {"N3DOptions1", "N3D", "Go 3D !!", "Del", A::Go3D},
      {"N3DOptions1", "EnableGL", "Enable OpenGL DLLs", "", A::OptionChanged, O::EnableGL},
      {"N3DOptions1", "N10", "-", ""},
      {"N3DOptions1", "Nicest", "Enable all effects (Nice)", "", A::Nicest},
      {"N3DOptions1", "Fastest", "Disable all effects (Fast)", "", A::Fastest},
      {"N3DOptions1", "N11", "-", ""},
      {"N3DOptions1", "TexturedTiles", "Fully Textured 3D Tiles", "", A::OptionChanged, O::TexturedTiles},
      {"N3DOptions1", "AntiAlias", "Anti-aliased Textures", "", A::OptionChanged, O::AntiAlias},
      {"N3DOptions1", "Animations3D", "Enable Animations", "", A::OptionChanged, O::Animations3D},
      {"N3DOptions1", "Lighting", "Enable Lighting", "", A::OptionChanged, O::Lighting},
      {"N3DOptions1", "Background1", "Background", "", A::None},
      {"Background1", "NoBack3D", "No Background", "", A::Background3D, O::NoBack3D, "Back3D", 0},
      {"Background1", "NormalBack3D", "Normal Background", "", A::Background3D, O::NormalBack3D, "Back3D", 1},
      {"Background1", "Cube3D", "Background Cube", "", A::Background3D, O::Cube3D, "Back3D", 2},
      {"N3DOptions1", "MarbleBorders", "Marble Borders", "", A::OptionChanged, O::MarbleBorders},
      {"N3DOptions1", "TopTexture", "Textured Tile Faces", "", A::OptionChanged, O::TopTexture},
      {"N3DOptions1", "Emphasize3D", "Emphasize 3D effect", "", A::OptionChanged, O::Emphasize3D},
      {"N3DOptions1", "Progressive", "Colored Layers", "", A::OptionChanged, O::Progressive},
      {"N3DOptions1", "Benchmark3D", "Show Benchmark", "", A::OptionChanged, O::Benchmark3D},
      {"N3DOptions1", "Contemplation", "Contemplation Mode", "", A::OptionChanged, O::Contemplation},

      {"", "Config", "Configuration", "", A::None},
      {"Config", "Winnable", "Winnable Layouts (in at least one way)", "", A::OptionChanged, O::Winnable},
      {"Config", "Shuffable", "Winnable Shuffles (in at least one way)", "", A::OptionChanged, O::Shuffable},
      {"Config", "ShowWinnable", "Show if the game can still be won", "", A::OptionChanged, O::ShowWinnable},
      {"Config", "EnableHall", "Enable time tracking for the Hall of fame", "", A::OptionChanged, O::EnableHall},
      {"Config", "AutoSave", "Enable automatic Quicksave", "", A::OptionChanged, O::AutoSave},
      {"Config", "N12", "-", ""},
      {"Config", "Shadows", "Enable 3D shadows on Tiles", "", A::OptionChanged, O::Shadows},
      {"Config", "Small3D", "Enable 3D borders on Small Tiles", "", A::OptionChanged, O::Small3D},
      {"Config", "ShowRomanized", "Show Romanized Tilesets", "", A::OptionChanged, O::ShowRomanized},
      {"Config", "ChangeBorders", "Tile Borders", "", A::None},
      {"ChangeBorders", "SetMainColor", "Set Main Color", "", A::SetMainColor},
      {"ChangeBorders", "SetEdgeColor", "Set Edge Color", "", A::SetEdgeColor},
      {"ChangeBorders", "EnableTopEdges", "Enable Top Edges", "", A::OptionChanged, O::EnableTopEdges},
      {"ChangeBorders", "DeuxEtages", "Double Height", "", A::OptionChanged, O::DeuxEtages},
      {"Config", "StretchBackground", "Stretch Background", "", A::OptionChanged, O::StretchBackground},
      {"Config", "StretchTileset", "Stretch Tileset", "", A::OptionChanged, O::StretchTileset},
      {"Config", "KeepRatio", "Maintain Tileset's aspect ratio", "", A::OptionChanged, O::KeepRatio},
      {"Config", "HighQuality", "High Quality Stretching (Slow)", "", A::OptionChanged, O::HighQuality},
      {"Config", "N13", "-", ""},
      {"Config", "GoCheckPause", "Pause game when losing focus", "", A::OptionChanged, O::GoCheckPause},
      {"Config", "StartupGame", "Begin game directly at startup", "", A::OptionChanged, O::StartupGame},
      {"Config", "Res800", "Switch to High-Color at startup", "", A::OptionChanged, O::Res800},
      {"Config", "MenuLanguage", "Language", "", A::None},
      {"Config", "N14", "-", ""},
      {"Config", "StartMusic", "Run music automatically at startup", "", A::OptionChanged, O::StartMusic},
      {"Config", "EnableMOD", "Enable MOD digital music player", "", A::OptionChanged, O::EnableMOD},
      {"Config", "PlaySounds", "Play sound effects", "", A::OptionChanged, O::PlaySounds},
      {"Config", "PlayMusic", "Play music", "", A::OptionChanged, O::PlayMusic},

      {"", "Animations1", "Animations", "", A::None},
      {"Animations1", "AnimatePause", "Animate Pause and Start screens", "", A::OptionChanged, O::AnimatePause},
      {"Animations1", "Animate", "Animate Board while building it", "", A::OptionChanged, O::Animate},
      {"Animations1", "AnimateTileRivers", "Animate Tile Rivers in Rivers", "", A::OptionChanged, O::AnimateTileRivers},
      {"Animations1", "AnimateClicks", "Animate Falling Tiles in Clicks", "", A::OptionChanged, O::AnimateClicks},
      {"Animations1", "AnimateSlider", "Animate Sliding Tiles in Slider", "", A::OptionChanged, O::AnimateSlider},
      {"Animations1", "AnimateNext", "Animate New Tiles in Slider", "", A::OptionChanged, O::AnimateNext},
      {"Animations1", "AnimateBackgroundHashira", "Animate Background in Hashira", "", A::OptionChanged,
       O::AnimateBackgroundHashira},
      {"Animations1", "AnimateChain", "Animate Chain Reactions in Hashira", "", A::OptionChanged, O::AnimateChain},
      {"Animations1", "AnimateCursor", "Animate Cool Cursor when clicking", "", A::OptionChanged, O::AnimateCursor},
      {"Animations1", "AnimateTiles", "Animate Tiles in Solitaire", "", A::OptionChanged, O::AnimateTiles},
      {"Animations1", "AnimationSpeed", "Animation Speed", "", A::None},
      {"AnimationSpeed", "AniSlow", "Slow", "", A::AnimationSpeed, kNoOpt, "Speed", 0},
      {"AnimationSpeed", "AniNormal", "Normal", "", A::AnimationSpeed, kNoOpt, "Speed", 1},
      {"AnimationSpeed", "AniFast", "Fast", "", A::AnimationSpeed, kNoOpt, "Speed", 2},
      {"AnimationSpeed", "AniUltra", "Ultra Fast", "", A::AnimationSpeed, kNoOpt, "Speed", 3},
      {"AnimationSpeed", "AniLight", "Lightspeed", "", A::AnimationSpeed, kNoOpt, "Speed", 4},
      {"Animations1", "AnimationType", "Animation Type", "", A::None},
      {"AnimationType", "AniNucleus", "Nucleus", "", A::AnimationType, kNoOpt, "Type", 0},
      {"AnimationType", "AniClassic", "Classic", "", A::AnimationType, kNoOpt, "Type", 1},
      {"AnimationType", "AniFuzzy", "Fuzzy", "", A::AnimationType, kNoOpt, "Type", 2},
      {"AnimationType", "AniUnion", "Union", "", A::AnimationType, kNoOpt, "Type", 3},
      {"Animations1", "N15", "-", ""},
      {"Animations1", "TurtleFall", "Hashira Columns Fall Slowly", "", A::FallSpeed, kNoOpt, "Fall", 0},
      {"Animations1", "SlowFall", "Hashira Columns Fall Normally", "", A::FallSpeed, kNoOpt, "Fall", 1},
      {"Animations1", "NormalFall", "Hashira Columns Fall Quickly", "", A::FallSpeed, kNoOpt, "Fall", 2},
      {"Animations1", "FastFall", "Hashira Columns Fall Very Quickly", "", A::FallSpeed, kNoOpt, "Fall", 3},

      {"", "Background", "Background", "", A::None},
      {"Background", "LoadBackground", "Load from disk", "", A::LoadBackground},
      {"Background", "None1", "None (Solid)", "", A::SolidBackground},
      {"Background", "N16", "-", ""},

      {"", "Tileset", "Tileset", "", A::None},
      {"Tileset", "Load1", "Load from disk", "", A::LoadTileset},
      {"Tileset", "ViewTiles1", "View Tileset", "", A::ViewTiles},
      {"Tileset", "SmallSet", "Small Tileset", "", A::None},
      {"Tileset", "N17", "-", ""},

      {"", "Layout1", "Layout", "", A::None},
      {"Layout1", "SelectLayout1", "Select Layout", "", A::SelectLayout},
      {"Layout1", "CreateLayout1", "Create Layout", "", A::CreateLayout},
      {"Layout1", "Editlayout1", "Edit Layout", "", A::EditLayout},
      {"Layout1", "ImportLayouts1", "Import Layouts...", "", A::ImportLayouts},
      {"Layout1", "N18", "-", ""},

      {"", "Music", "Music", "", A::None},
      {"Music", "RandomMusic", "Random Music", "", A::OptionChanged, O::RandomMusic},
      {"Music", "N19", "-", ""},

      {"", "Help1", "Help", "", A::None},
      {"Help1", "Contents1", "&Contents", "F1", A::HelpContents},
      {"Help1", "WhatsNew1", "What's New", "", A::WhatsNew},
      {"Help1", "Problems", "Problems ?", "", A::Problems},
      {"Help1", "N20", "-", ""},
      {"Help1", "Halloffame1", "&Hall of Fame", "F10", A::HallOfFame},
      {"Help1", "About1", "&About...", "F11", A::About},
  };
  // CoolMenu1 is the only row here with hidden set. MenuLanguage and SmallSet carry Act::None, but
  // no row of this table names either one as its menu. The Background, Tileset, Layout1 and Music
  // menus end on a separator.
  return table;
}

// The board's right-click menu is a flat list: every row has an empty menu, no shortcut, no option
// and no radio group. Apart from Redraw, which appears only here, each action repeats one of the
// main table. CommandEnabled depends only on the action, the mode and the game, so each repeated
// action is enabled exactly when its main-menu twin is.
const std::vector<CommandDef>& PopupTable() {
  static const std::vector<CommandDef> table = {
      {"", "Redraw1", "Redraw", "", A::Redraw},   {"", "Back1", "Back", "", A::Back},
      {"", "Hint3", "Hint", "", A::Hint},         {"", "Shuffle2", "Shuffle", "", A::Shuffle},
      {"", "Pause2", "Pause", "", A::Pause},      {"", "Layout2", "Layout", "", A::SelectLayout},
      {"", "Restart2", "Restart", "", A::Restart}, {"", "Stop1", "Stop", "", A::Stop},
  };
  // Like the other tables, the function-local static is initialised only once, even if first calls
  // overlap, so every caller reads the same rows.
  return table;
}

// Two top-level menus, Editor1 and MoveBoard1. Each of their items' actions lies between
// EditorSave and MoveBottom, which is the range that CommandEnabled enables only in Mode::Editor.
const std::vector<CommandDef>& EditorMenuTable() {
  static const std::vector<CommandDef> table = {
      {"", "Editor1", "Exit", "", A::None},
      {"Editor1", "Saveandexit", "Save", "", A::EditorSave},
      {"Editor1", "Saveasandexit", "Save as...", "", A::EditorSaveAs},
      {"Editor1", "Cancel1", "Try it", "", A::EditorTry},
      {"Editor1", "N21", "-", ""},
      {"Editor1", "Cancel2", "Exit", "", A::EditorExit},
      {"", "MoveBoard1", "Move Board", "", A::None},
      {"MoveBoard1", "Movetoleft1", "Move to left <", "Ctrl+S", A::MoveLeft},
      {"MoveBoard1", "Movetoright1", "Move to right >", "Ctrl+D", A::MoveRight},
      {"MoveBoard1", "Movetotop1", "Move to top /\\", "Ctrl+E", A::MoveTop},
      {"MoveBoard1", "Movetobottom1", "Move to bottom \\/", "Ctrl+X", A::MoveBottom},
  };
  return table;
}

// Three layers decide the answer. First the editor split, then per-action rules that need a game
// and, for most actions, one of its traits, and last a default of enabled. Only Back consults the
// game's current state through canUndoNow; the other game rules read traits().
bool CommandEnabled(Act act, Mode mode, const Game* game) {
  // The editor's menu replaces the main menu while it runs: only one of the
  // two answers its shortcuts (Ctrl+S, Ctrl+E and Ctrl+X are in both).
  const bool editorCommand = act >= Act::EditorSave && act <= Act::MoveBottom;
  // Worked cases: SaveGame in Mode::Editor gives editorCommand false, so it returns false.
  // MoveLeft in Mode::Solitaire gives true && false, also false. MoveLeft in Mode::Editor returns
  // true. The range test depends on the order of Act in commands.h, so a new editor action has to
  // be declared between EditorSave and MoveBottom, and no other action may go there.
  if (editorCommand || mode == Mode::Editor) return editorCommand && mode == Mode::Editor;
  // With no game the traits are default-built. Every case that reads them first requires a
  // non-null game, so these defaults never decide an answer.
  const GameTraits t = game ? game->traits() : GameTraits{};
  switch (act) {
    case Act::Back:
      // Unlike the trait checks, this answer can change after any move of the same game.
      return game && game->canUndoNow();
    case Act::Hint:
      return game && t.canHint;
    case Act::WinningHint:
    case Act::BackToWinnable:
      return game && t.solverPlays;
    case Act::Pause:
    case Act::Stop:
      // Pause and Stop stay enabled in Mode::Paused even when the caller passes no game for that
      // mode.
      return game || mode == Mode::Paused;
    case Act::Shuffle:
      return game && t.canShuffle;
    case Act::Restart:
      return game && t.canRestart;
    case Act::SaveGame:
      return game && t.canSave;
    // Outside the editor, everything else is enabled whether or not a game is given. That includes
    // the New entries, the options, LoadGame and Vertical, as well as rows carrying Act::None.
    default:
      return true;
  }
}

}  // namespace tavoru
