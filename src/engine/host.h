// The one narrow door between the program core and the outside world.  The
// Qt window is the real host; tests use FakeHost (tests/support).  Nothing in
// the core reads a clock, plays a sound or opens a dialog except through here.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/random.h"

namespace tavoru {

// SaveDiscardCancel answers Yes for "Save", No for "Discard" and Cancel.
enum class MsgButtons { Ok, OkCancel, YesNo, SaveDiscardCancel };
enum class MsgIcon { None, Information, Question, Warning, Error };
enum class MsgAnswer { Ok, Cancel, Yes, No };

// The four fields of the status bar.
enum class StatusField { Tiles = 0, Moves = 1, Time = 2, Message = 3 };

struct FileDialogRequest {
  std::string title;
  std::string filter;    // "LAY Layout files (*.lay)|*.lay"
  std::string startDir;
};

class Host {
 public:
  virtual ~Host() = default;

  // Time, always through the host.
  virtual uint32_t tickCount() = 0;   // milliseconds, free running
  virtual TimeOfDay timeOfDay() = 0;  // time of day in UTC, date in local time

  // "select", "done" or "noway".
  virtual void playEffect(std::string_view name) = 0;

  virtual MsgAnswer messageBox(const std::string& text, const std::string& caption,
                               MsgButtons buttons, MsgIcon icon) = 0;
  virtual std::optional<std::string> askSaveFile(const FileDialogRequest& req) = 0;
  virtual std::optional<std::string> askOpenFile(const FileDialogRequest& req) = 0;

  // What a status-bar field shows now.
  virtual void setStatusField(StatusField field, const std::string& text) = 0;

  // The board needs painting: the painter (ring 2) or the 3D scene redraws it.
  // tile == 0 asks for the whole board; otherwise the neighbourhood of that
  // tile (highlightOnly: only its marking changed).
  virtual void paintBoard(int tile, bool highlightOnly) = 0;
  // The picture just painted stays on the screen for that many more steps of
  // an animated move before the next one (a pause within the move).
  virtual void holdBoard(int /*steps*/) {}
  // The side panel (hall of fame, two-player clocks) wants a refresh.
  virtual void refreshSidePanel() {}
  // A removed pair starts its flight (2D view); targets in board pixels.
  struct Flight {
    int tile = 0, face = 0;
    int startX = 0, startY = 0, targetX = 0, targetY = 0;
  };
  virtual void startFlight(const Flight& first, const Flight& second) {}
  // A running removal flight is finished at once, or after at most maxMillis.
  virtual void finishFlight(int maxMillis) {}
  // The board-finished dialog: the final-time line (moved dx pixels), and
  // whether its "And you enter the Hall of Fame !" line shows.
  virtual void boardFinished(const std::string& finalLine, bool enterHall, int dx) {}
  // The pause captions: "Continue"/"Play" while paused, "Pause" otherwise.
  virtual void pauseCaptions(bool paused) {}
  // The game mode changed (the window enables commands, shows panels).
  virtual void modeChanged(int mode) {}
};

}  // namespace tavoru
