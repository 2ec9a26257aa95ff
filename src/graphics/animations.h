// What the 12 ms tick draws straight onto the board area: the flight of a
// removed pair, the two "Pause" words drifting over the paused board, and
// the title letters circling the welcome panel.
//
// Each step is driven by the tick alone (no clock is read here), draws into
// the painter's pictures and hands the rectangles the screen must renew to
// `present` at once, in the order they are to be shown; it also returns
// them.  Between two steps the pictures are left as the step found them
// (the pause words and the letters never stay in workImage), so a repaint
// of the board may come at any time.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core.h"
#include "graphics/board_painter.h"
#include "graphics/picture.h"

namespace tavoru {

// Copies `region` of `source` (board-picture coordinates) to the screen.
using Present = std::function<void(const Picture& source, const Rect& region)>;

// "Animation Speed", in the order of its radio group: "Slow", "Normal",
// "Fast", "Ultra Fast", "Lightspeed".
inline constexpr std::array<int32_t, 5> kFlightStepsBySpeed{60, 35, 20, 12, 5};

// The pause picture: the word over its mask; the title letters picture: six
// letters side by side over their masks.
inline constexpr int kPausePictureWidth = 156, kPausePictureHeight = 122, kPauseWordHeight = 61;
inline constexpr int kTitleLetterWidth = 38, kTitleLetterHeight = 40, kTitleLetters = 6;
inline constexpr int kTitlePictureWidth = kTitleLetterWidth * kTitleLetters, kTitlePictureHeight = 2 * kTitleLetterHeight;

// One coordinate of a flying tile after `step` of `steps`, with the margin
// trailing behind it that covers the place it has just left.
struct FlightAxis {
  int position = 0, before = 0, after = 0;
};
FlightAxis FlightCoordinate(int from, int to, int steps, int step);

struct FlightPoint {
  int x = 0, y = 0;
  friend bool operator==(const FlightPoint&, const FlightPoint&) = default;
};

class Animations {
 public:
  // ---- the removal flight ----
  int32_t flightSteps = kFlightStepsBySpeed[1];
  // Under way while below flightSteps, last picture pending at flightSteps,
  // nothing to show above.
  int32_t flightStep = kFlightStepsBySpeed[1];
  std::array<FlightPoint, 2> flightFrom{}, flightTo{};
  std::array<int, 2> flightFace{};

  // ---- the pause and welcome screens (shared with the 3D title text) ----
  int32_t textPhase = 0;

  bool flightPending() const { return flightStep <= flightSteps; }

  // Host::startFlight, called while the pair is still on the board: wipes
  // what is left of an unfinished flight from the screen and starts anew.
  void StartFlight(const Core& core, const Host::Flight& first, const Host::Flight& second,
                   const BoardPainter& painter, const Present& present);
  // One tick of the flight.
  std::vector<Rect> FlightStep(BoardPainter& painter, bool animateTiles, const Present& present);
  // Runs the flight to its end (the end of a game does not wait for it).
  void FinishFlight(BoardPainter& painter, bool animateTiles, const Present& present);

  std::vector<Rect> PauseStep(BoardPainter& painter, const Present& present);
  std::vector<Rect> TitleStep(BoardPainter& painter, const Geometry& geo, const Present& present);

  // Timer1timer's 2D share for the current mode.  `welcomePanelHeight`: the
  // letters circle only when the board area is at least that high.
  std::vector<Rect> Timer1timer(const Core& core, BoardPainter& painter, int welcomePanelHeight,
                                const Present& present);
  // Whether Timer1timer would draw anything now on a board area
  // `boardHeight` high: the window runs its 12 ms tick only while it would.
  bool Moving(const Core& core, int boardHeight, int welcomePanelHeight) const;

  // The radio groups: the checked item (0..4) sets the flight length; both
  // end a flight in progress, whose clean board the next tick puts back.
  void AniSpeedClick(Core& core, int item);
  void AnimTypeClick(Core& core, AnimationType type);
  // "Animate Tiles in Solitaire": toggles the option and puts the board
  // back on the screen, wiping a flight in progress.
  void AnimateTilesClick(Core& core, const BoardPainter& painter, const Present& present);
  // "Animate Pause and Start screens": toggles the option; the paused and
  // welcome screens are repainted (the region renewed is returned).
  Rect AnimatePauseClick(Core& core, BoardPainter& painter);

  // The two pictures: the built-in ones when the program carries them,
  // else drawn here.  Pictures of the wrong size are refused.
  const Picture& pausePicture();
  const Picture& titlePicture();
  bool setPausePicture(Picture picture);
  bool setTitlePicture(Picture picture);

 private:
  Picture pause_, title_;
};

// The built-in picture at a Qt resource path (":/pictures/bitmap36.bmp"),
// or an empty picture when it is missing, unreadable or not w x h.
Picture BuiltInPicture(const char* resourcePath, int w, int h);
// Stand-ins drawn with text, for a program built without the resources.
Picture DrawnPausePicture();
Picture DrawnTitlePicture();

}  // namespace tavoru
