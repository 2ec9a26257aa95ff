// The settings that are more than a check mark: numbers and texts the main
// window holds and the settings file stores.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace tavoru {

inline constexpr const char* kAppTitle = "Tavoru 9.42";

struct FontSetting {
  int32_t charset = 1;
  int32_t color = 0;
  std::string name = "Arial";
  int32_t size = 10;
  bool bold = false, italic = false;
};

struct WindowPlace {
  int32_t left = 0, top = 0, width = 800, height = 576;
};

struct SettingsValues {
  std::string currentVersion = kAppTitle;
  bool versionChanged = false;
  int32_t launchCount = 0;
  int32_t highlightMode = 3;  // 0 None, 1 Red, 2 Colored Tile, 3 Green, 4 Blue
  std::string playerName = "Player1";
  int32_t solidColor = 8421376;
  int32_t backgroundChoice = -1;
  int32_t musicNumber = -1;
  int32_t tilesetChoice = -1;
  int32_t smallTilesetChoice = -1;
  // "LayoutFile": the file name of the solitaire layout in use.  The list's
  // order changes between runs (a layout saved during one is sorted in at
  // the next start), so start-up finds the layout by this name and falls
  // back to "BoardNumber" only without it.
  std::string layoutFile;
  std::string lastLoadedTileset, lastLoadedBackground;
  bool go3D = false;
  int32_t startLevel = 1;
  bool previewWithBackground = false;
  int32_t borderColor = 9213134;
  int32_t borderEdgeColor = 0;
  bool quickSaved = false;
  bool altGirlSet = false;
  double fallSpeed = 1;
  std::array<std::string, 16> customColors;  // six hex digits each
  WindowPlace place;
  bool placeFromFile = false;  // false: centre the window at its design size
  int32_t previousRes = 0;
  bool maximize = true;
  FontSetting font;
  std::string language;  // empty until chosen
  int32_t roll3D = 0, yaw3D = 79, pitch3D = -3, distance3D = 44;
};

}  // namespace tavoru
