/*
 * Fills the core's settings, options and a few core fields from the settings section of a profile
 * file, and writes them back at close. LoadSettings first resets everything to defaults, reads
 * each key with its own default, then counts and writes this launch at once unless the file could
 * not be read. SaveSettings takes from SettingsAtClose what only the window knows (checked menu
 * items, window place, screen width) and writes all keys in one batch ended by commit. The same
 * ProfileFile should serve both calls, since SaveSettings checks the read error that loading left
 * on it.
 */
#include "persist/settings.h"

#include <algorithm>

namespace tavoru {

namespace {

constexpr const char* S = kSettingsSection;

// Cuts the i-th six-character piece out of a run of joined colour codes; a piece that starts past
// the end is empty, so a 12-character text gives pieces 0 and 1 and empty strings for every later
// one.
std::string Piece(const std::string& text, size_t i) { return i * 6 < text.size() ? text.substr(i * 6, 6) : ""; }

// Looks the message up through the core and puts `what` in place of its first "%s" only; a message
// without "%s" comes back unchanged.
std::string WithPath(const Core& core, const char* message, const std::string& what) {
  std::string text = core.GetMessage(message);
  if (const size_t p = text.find("%s"); p != std::string::npos) text.replace(p, 2, what);
  return text;
}

}  // namespace

bool LoadSettings(Core& core, ProfileFile& file, const ScreenInfo& screen, std::string& error) {
  SettingsValues& v = core.settings;
  // Resetting first means no value from an earlier load survives into keys that are read
  // conditionally below, such as the window place.
  v = SettingsValues{};
  v.currentVersion = file.readString(S, "CurrentVersion", kAppTitle);
  // A missing key defaults to the current title, so a new or empty file counts as unchanged and
  // keeps its stored place.
  v.versionChanged = v.currentVersion != kAppTitle;
  // Stored 4 becomes 5; a missing key gives 1.
  v.launchCount = file.readInt(S, "Launches", 0) + 1;
  // A file that is there but unreadable keeps what it holds: said once here,
  // and nothing of this run is written over it.
  bool ok = true;
  if (!file.readError().empty()) {
    ok = false;
    error = WithPath(core, "The settings could not be read: %s; settings will not be saved this time", file.readError());
  } else if (!file.writeInt(S, "Launches", v.launchCount)) {
    ok = false;
    error = WithPath(core, "Unable to write to %s", file.path());
  }

  // Each option in the table is read under its own key, falling back to that option's own default.
  for (const OptionInfo& o : kOptionTable)
    core.options.set(o.opt, file.readBool(S, std::string(o.key), o.byDefault));

  v.highlightMode = file.readInt(S, "Highlight", 3);
  v.playerName = file.readString(S, "CurrentPlayer1", "Player1");
  v.solidColor = file.readInt(S, "ColorBackground", 8421376);
  v.backgroundChoice = file.readInt(S, "Background", -1);
  core.boardNumber = file.readInt(S, "BoardNumber", -1);
  core.lastSolitaireLayout = file.readInt(S, "LastBoard", 1);
  v.layoutFile = file.readString(S, "LayoutFile", "");
  v.musicNumber = file.readInt(S, "MidiNumber", -1);
  v.tilesetChoice = file.readInt(S, "Tileset", -1);
  v.smallTilesetChoice = file.readInt(S, "SmallTileset", -1);
  v.lastLoadedTileset = file.readString(S, "LastLoadedTileset", "");
  v.lastLoadedBackground = file.readString(S, "LastLoadedBackground", "");
  v.go3D = file.readBool(S, "Go3D", false);
  const int32_t type = file.readInt(S, "AnimationType", 3);
  // Anything outside 0..3 becomes -1, which SaveSettings takes as "write nothing", so an unknown
  // stored value stays in the file as it was.
  core.animationType = static_cast<AnimationType>(type >= 0 && type <= 3 ? type : -1);
  const int32_t speed = file.readInt(S, "AnimationSpeed", 1);
  // Same rule as the animation type: 0..4 kept, anything else -1 and left unwritten at close.
  core.animationSpeed = speed >= 0 && speed <= 4 ? speed : -1;
  v.startLevel = file.readInt(S, "StartLevel", 1);
  v.previewWithBackground = file.readBool(S, "PreviewBack", false);
  v.borderColor = file.readInt(S, "BorderColor", 9213134);
  v.borderEdgeColor = file.readInt(S, "BorderEdge", 0);
  v.quickSaved = file.readBool(S, "QuickSaved", false);
  v.altGirlSet = file.readBool(S, "Quokka", false);
  const int32_t fall = file.readInt(S, "SpeedFall", 1);
  // A stored 0 means half speed; SaveSettings truncates 0.5 back to 0, so the value survives the
  // round trip.
  v.fallSpeed = fall == 0 ? 0.5 : fall;
  core.seed = file.readInt(S, "RandomSeed", 0);
  const std::string colors = file.readString(S, "CustomColors", "");
  // With no stored colours all sixteen are white; otherwise each takes its six-character piece,
  // empty where the text ran short.
  for (size_t i = 0; i < 16; ++i) v.customColors[i] = colors.empty() ? "FFFFFF" : Piece(colors, i);
  v.previousRes = file.readInt(S, "PreviousRes", screen.width);
  v.maximize = file.readBool(S, "Maximize", true);
  v.font.charset = file.readInt(S, "FontCharset", 1);
  v.font.color = file.readInt(S, "FontColor", 0);
  v.font.name = file.readString(S, "FontName", "Arial");
  v.font.size = file.readInt(S, "FontSize", 10);
  v.font.bold = file.readBool(S, "FontBold", false);
  v.font.italic = file.readBool(S, "FontItalic", false);
  v.language = file.readString(S, "Language", "");
  v.roll3D = file.readInt(S, "Rotation3D", 0);
  v.yaw3D = file.readInt(S, "Position3DX", 79);
  v.pitch3D = file.readInt(S, "Position3DY", -3);
  v.distance3D = file.readInt(S, "Position3DZ", 44);

  // On a 1920x1080 screen this gives 0,0,800,576; on a 1024x500 one it gives 0,0,800,476.
  const WindowPlace defaults{0, 0, std::min(800, screen.width), std::min(600, screen.height) - 24};
  v.place = defaults;
  if (v.versionChanged) {
    // After a version change the menu choices go back to -1, which ResolveStartup replaces with
    // its named defaults, and the stored window place is not read.
    v.backgroundChoice = v.musicNumber = v.tilesetChoice = v.smallTilesetChoice = -1;
    v.lastLoadedTileset.clear();
    v.lastLoadedBackground.clear();
    core.options.set(Opt::CoolMenu1, false);
    core.options.set(Opt::AutoSave, false);
  } else {
    v.place = {file.readInt(S, "XPos", defaults.left), file.readInt(S, "YPos", defaults.top),
               file.readInt(S, "WPos", defaults.width), file.readInt(S, "HPos", defaults.height)};
  }
  // The stored place is taken as fitting only when the screen width saved at close equals the
  // current one.
  v.placeFromFile = v.previousRes == screen.width;
  // "Go3D" is only a wish: the board is shown in 3D once a 3D view has
  // actually started, which the window decides.  Until then clicks must
  // reach the 2D board, and the setting is written back as off.
  core.view3D = false;
  return ok;
}

bool SaveSettings(const Core& core, ProfileFile& file, const SettingsAtClose& at, std::string& error) {
  const SettingsValues& v = core.settings;
  // Returning true sends no second message, and the unreadable file stays untouched.
  if (!file.readError().empty()) return true;  // the user was told at start-up
  file.beginBatch();
  file.writeString(S, "CurrentVersion", kAppTitle);
  for (const OptionInfo& o : kOptionTable) file.writeBool(S, std::string(o.key), core.options[o.opt]);
  file.writeInt(S, "Highlight", v.highlightMode);
  file.writeString(S, "CurrentPlayer1", v.playerName);
  file.writeInt(S, "ColorBackground", v.solidColor);
  // Once the menus exist the checked item's position is written; if start-up ended before that,
  // the value loaded at start goes back unchanged.
  file.writeInt(S, "Background", at.menusBuilt ? at.backgroundPos : v.backgroundChoice);
  file.writeInt(S, "BoardNumber", core.boardNumber);
  file.writeInt(S, "LastBoard", core.lastSolitaireLayout);
  // The layout start-up would deal from the board number: by name, which
  // survives a change in the list's order.
  const int layout = core.SolitaireLayout();
  // The name is written only for a layout number inside the listed range; otherwise the stored
  // "LayoutFile" key is left as it was.
  if (layout >= 1 && layout <= core.layoutCount())
    file.writeString(S, "LayoutFile", Core::ListedFileName(core.layoutNames[layout]));
  file.writeInt(S, "MidiNumber", v.musicNumber);
  file.writeInt(S, "Tileset", at.menusBuilt ? at.tilesetPos : v.tilesetChoice);
  file.writeInt(S, "SmallTileset", at.menusBuilt ? at.smallTilesetPos : v.smallTilesetChoice);
  file.writeString(S, "LastLoadedTileset", v.lastLoadedTileset);
  file.writeString(S, "LastLoadedBackground", v.lastLoadedBackground);
  file.writeBool(S, "Go3D", core.view3D);
  // Negative values mark an unknown stored type and are not written, so the file keeps its own.
  if (static_cast<int>(core.animationType) >= 0) file.writeInt(S, "AnimationType", static_cast<int>(core.animationType));
  if (core.animationSpeed >= 0) file.writeInt(S, "AnimationSpeed", core.animationSpeed);
  file.writeInt(S, "StartLevel", v.startLevel);
  file.writeBool(S, "PreviewBack", v.previewWithBackground);
  file.writeInt(S, "BorderColor", v.borderColor);
  file.writeInt(S, "BorderEdge", v.borderEdgeColor);
  file.writeBool(S, "QuickSaved", v.quickSaved);
  // Truncates to an integer, so 0.5 is stored as 0, which loading reads back as 0.5.
  file.writeInt(S, "SpeedFall", static_cast<int32_t>(v.fallSpeed));
  file.writeInt(S, "RandomSeed", core.seed);
  std::string colors;
  for (const std::string& c : v.customColors) colors += c;
  file.writeString(S, "CustomColors", colors);
  file.writeBool(S, "Maximize", at.maximized);
  file.writeInt(S, "PreviousRes", at.screenWidth);
  // With no language checked the key is not touched and the stored choice stays.
  if (!at.checkedLanguage.empty()) file.writeString(S, "Language", at.checkedLanguage);
  file.writeInt(S, "FontCharset", v.font.charset);
  file.writeInt(S, "FontColor", v.font.color);
  file.writeString(S, "FontName", v.font.name);
  file.writeInt(S, "FontSize", v.font.size);
  file.writeBool(S, "FontBold", v.font.bold);
  file.writeBool(S, "FontItalic", v.font.italic);
  // The 3D camera values can only have changed after OpenGL started, so otherwise the stored ones
  // stay in the file.
  if (at.openGLInitialised) {
    file.writeInt(S, "Rotation3D", v.roll3D);
    file.writeInt(S, "Position3DX", v.yaw3D);
    file.writeInt(S, "Position3DY", v.pitch3D);
    file.writeInt(S, "Position3DZ", v.distance3D);
  }
  // In full screen the window's place is not its normal one, so the last normal place already
  // stored is kept.
  if (!core.options[Opt::FullScreen]) {
    file.writeInt(S, "XPos", at.normalPlace.left);
    file.writeInt(S, "YPos", at.normalPlace.top);
    file.writeInt(S, "WPos", at.normalPlace.width);
    file.writeInt(S, "HPos", at.normalPlace.height);
  }
  // The writes above are gathered by beginBatch and reach the file only here; a failed commit
  // yields the path message.
  if (file.commit()) return true;
  error = WithPath(core, "Unable to write to %s", file.path());
  return false;
}

}  // namespace tavoru
