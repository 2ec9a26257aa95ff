// "Tavoru.ini": every option and setting, read once at start-up and written
// key by key when the main window closes.
#pragma once

#include <string>

#include "engine/core.h"
#include "persist/profile.h"

namespace tavoru {

inline constexpr const char* kSettingsSection = "Tavoru";
inline constexpr const char* kSettingsFile = "Tavoru.ini";

struct ScreenInfo {
  int32_t width = 1920, height = 1080;
};

// Reads every key into the core's options and settings; counts this start
// in "Launches" and writes it at once.  false (with the message) when that
// write was refused or the file is there but could not be read; the
// settings are read in any case.
bool LoadSettings(Core& core, ProfileFile& file, const ScreenInfo& screen, std::string& error);

// What the window knows at close that the core does not.
struct SettingsAtClose {
  int32_t backgroundPos = 0, tilesetPos = 0, smallTilesetPos = 0;  // of the checked items
  bool menusBuilt = true;           // false when start-up ended early
  bool openGLInitialised = false;
  bool maximized = false;
  WindowPlace normalPlace;          // the window's place in its normal state
  std::string checkedLanguage;      // empty: none checked
  int32_t screenWidth = 1920;
};

// Writes everything but "Launches" and "Quokka" in one update of the file;
// false with "Unable to write to <path>" when the system refused.  Nothing
// is written over a file that could not be read at start-up.
bool SaveSettings(const Core& core, ProfileFile& file, const SettingsAtClose& at, std::string& error);

}  // namespace tavoru
