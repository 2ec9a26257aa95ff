// The boolean options of the program: every checkable menu item is one
// option whose check mark is its value.  This one table feeds the settings
// file, the menu builder and the code that reads the options.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace tavoru {

// One row per checkable menu item: member name, settings key, caption, default.
#define TAVORU_OPTIONS(X) \
  X(Invert, "Invert", "&Invert selection", false) \
  X(Moves, "ShowMoves", "Show &Moves Left", true) \
  X(PlayMusic, "PlayMusic", "Play music", true) \
  X(PlaySounds, "PlaySounds", "Play sound effects", true) \
  X(Res800, "SetRes800", "Switch to High-Color at startup", false) \
  X(StartupGame, "StartDirectly", "Begin game directly at startup", false) \
  X(StartMusic, "StartMusic", "Run music automatically at startup", true) \
  X(Total, "TotalImmersion", "Total Immersion", false) \
  X(ShowHallFame, "ShowHallOfFame", "Show Hall of &Fame", true) \
  X(ShowFave, "ShowFave", "View Favorites Only", true) \
  X(ShowNext, "ShowNext", "Show Next Tiles", true) \
  X(Toolbar1, "ShowToolbar", "Show &Toolbar", true) \
  X(ShowTitle, "ShowStatus", "Show Status Bar", true) \
  X(ShowGirls, "ShowGirls", "Show Manga Girls", false) \
  X(FullScreen, "FullScreen", "Full Screen", false) \
  X(ShowMenu, "ShowMenu", "Show M&enu", true) \
  X(CoolMenu1, "CoolMenu", "Cool Menu", false) \
  X(CoolMouse, "CoolMouse", "Cool Mouse", true) \
  X(CoolStatus, "CoolStatus", "Cool Status", true) \
  X(CoolToolbar, "CoolToolbar", "Cool Toolbar", true) \
  X(CoolBackground, "Gradient", "Cool Game Background", true) \
  X(CoolBackgr, "CoolBack", "Cool Window Background", true) \
  X(GradientTiles, "GradientTiles", "Cool Tile Borders", true) \
  X(Small3D, "Small3D", "Enable 3D borders on Small Tiles", true) \
  X(HighQuality, "HQStretch", "High Quality Stretching (Slow)", true) \
  X(ShowTime, "ShowTime", "&Show Time Left", true) \
  X(FlatButtons, "FlatButtons", "Cool Buttons", true) \
  X(EnableHall, "EnableHall", "Enable time tracking for the Hall of fame", true) \
  X(Shadows, "Shadows", "Enable 3D shadows on Tiles", true) \
  X(Vertical, "Vertical", "Vertical Variation", false) \
  X(Winnable, "Winnable", "Winnable Layouts (in at least one way)", false) \
  X(Shuffable, "Shuffable", "Winnable Shuffles (in at least one way)", true) \
  X(JokerAllow, "JokerAllow", "Enable jokers on Slider game", true) \
  X(EnableGL, "EnableOpenGL", "Enable OpenGL DLLs", false) \
  X(Contemplation, "Contemplation", "Contemplation Mode", false) \
  X(TexturedTiles, "TexturedTiles", "Fully Textured 3D Tiles", true) \
  X(AntiAlias, "AntiAlias", "Anti-aliased Textures", true) \
  X(Cube3D, "Cube3D", "Background Cube", true) \
  X(NoBack3D, "NoBackground3D", "No Background", false) \
  X(NormalBack3D, "NormalBackground3D", "Normal Background", false) \
  X(Animations3D, "Animations3D", "Enable Animations", true) \
  X(MarbleBorders, "MarbleBorders", "Marble Borders", false) \
  X(TopTexture, "TopTexture", "Textured Tile Faces", true) \
  X(Progressive, "Progressive", "Colored Layers", false) \
  X(Benchmark3D, "Benchmark3D", "Show Benchmark", false) \
  X(Lighting, "Lighting", "Enable Lighting", true) \
  X(Emphasize3D, "Emphasize3D", "Emphasize 3D effect", false) \
  X(EnableTopEdges, "TopEdges", "Enable Top Edges", false) \
  X(DeuxEtages, "DoubleHeight", "Double Height", false) \
  X(Animate, "Animate", "Animate Board while building it", false) \
  X(AnimateTiles, "AnimateTiles", "Animate Tiles in Solitaire", true) \
  X(AnimateTileRivers, "TileRivers", "Animate Tile Rivers in Rivers", true) \
  X(AnimatePause, "AnimatePause", "Animate Pause and Start screens", false) \
  X(AnimateClicks, "AnimateClicks", "Animate Falling Tiles in Clicks", false) \
  X(AnimateSlider, "AnimateSlider", "Animate Sliding Tiles in Slider", true) \
  X(AnimateNext, "AnimateNext", "Animate New Tiles in Slider", true) \
  X(AnimateChain, "AnimateChain", "Animate Chain Reactions in Hashira", true) \
  X(AnimateCursor, "AnimateCursor", "Animate Cool Cursor when clicking", true) \
  X(AnimateBackgroundHashira, "AnimateHashira", "Animate Background in Hashira", true) \
  X(StretchBackground, "StretchBackground", "Stretch Background", true) \
  X(StretchTileset, "StretchTileset", "Stretch Tileset", true) \
  X(KeepRatio, "KeepRatio", "Maintain Tileset's aspect ratio", true) \
  X(GoCheckPause, "PauseFocus", "Pause game when losing focus", true) \
  X(ShowCurrentTile, "ShowTile", "Show Current Tile", false) \
  X(OnlyPossibleMoves, "OnlyPossible", "Only Possible Moves", false) \
  X(HighlightSlider, "HighlightSlider", "Highlight Slider", false) \
  X(Highlight3D, "Highlight3D", "Highlight in 3D mode", true) \
  X(RandomMusic, "RandomMusic", "Random Music", false) \
  X(ShowRomanized, "ShowRomanized", "Show Romanized Tilesets", true) \
  X(EnableMOD, "EnableMOD", "Enable MOD digital music player", false) \
  X(AutoSave, "AutoSave", "Enable automatic Quicksave", false) \
  X(ShowWinnable, "ShowWinnable", "Show if the game can still be won", true)


// There is one enumerator per X row, in row order, so each value is its row's index in
// kOptionTable and Count is the number of rows.
enum class Opt : int {
// Only the item column is kept; each expansion ends with a comma, so Count follows the last
// option.
#define TAVORU_OPT_ENUM(item, key, caption, def) item,
  TAVORU_OPTIONS(TAVORU_OPT_ENUM)
#undef TAVORU_OPT_ENUM
  Count
};

// One row of kOptionTable; opt repeats the row's own enumerator so a row can be read without
// knowing its index.
struct OptionInfo {
  Opt opt;
  // The member name as text, produced by stringizing the macro's first column.
  std::string_view item;     // menu item name
  std::string_view key;      // settings key
  std::string_view caption;  // menu caption ('&' marks the accelerator)
  // The value the option takes on reset, which the constructor also applies.
  bool byDefault;
};

// Sizes both the table and the value array, so adding an X row grows all of them together.
inline constexpr std::size_t kOptionCount = static_cast<std::size_t>(Opt::Count);

// Built from the same list as Opt, so row i always describes Opt(i). #item turns the member name
// into text, e.g. Invert becomes "Invert", while key is the settings name, which can differ: Moves
// is stored as "ShowMoves".
inline constexpr std::array<OptionInfo, kOptionCount> kOptionTable = {{
#define TAVORU_OPT_ROW(item, key, caption, def) {Opt::item, #item, key, caption, def},
    TAVORU_OPTIONS(TAVORU_OPT_ROW)
#undef TAVORU_OPT_ROW
}};

// Holds the current value of every option, one bool per enumerator.
class Options {
 public:
  // A new object starts from every row's default.
  Options() { reset(); }
  // Every row writes its own slot, so each value is overwritten with its default, e.g. Invert
  // false and Moves true.
  void reset() {
    for (const auto& row : kOptionTable) values_[index(row.opt)] = row.byDefault;
  }
  // o must be one of the listed options, not Count, since index does no range check.
  bool operator[](Opt o) const { return values_[index(o)]; }
  void set(Opt o, bool v) { values_[index(o)] = v; }
  // Toggles one value, as a click on a checkable menu item flips its mark.
  void flip(Opt o) { values_[index(o)] = !values_[index(o)]; }
  // Static, since the table is fixed; it returns the row at the enumerator's index, relying on row
  // i describing Opt(i).
  static const OptionInfo& info(Opt o) { return kOptionTable[index(o)]; }

 private:
  // The enumerator's underlying value is the array index directly.
  static constexpr std::size_t index(Opt o) { return static_cast<std::size_t>(o); }
  // Zero-filled until reset in the constructor writes the defaults.
  std::array<bool, kOptionCount> values_{};
};

}  // namespace tavoru
