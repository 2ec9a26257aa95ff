#pragma once

#include <cstdint>

namespace tavoru {

// The game mode of the main window; only the mode switch writes it.
enum class Mode : uint8_t {
  None = 0,
  Solitaire = 1,
  TwoPlayer = 2,
  Rivers = 3,
  Memory = 4,
  Clicks = 5,
  Slider = 6,
  Hashira = 7,
  Editor = 8,
  Welcome = 9,
  Paused = 10,
  FocusLost = 11,
  GameOver = 12,
  Closing = 13,
};

// Board numbers of the games other than solitaire.
namespace board_code {
inline constexpr int kRiversEasy = 1000, kRiversHard = 1001;
inline constexpr int kMemoryEasy = 1010, kMemoryHard = 1011;
inline constexpr int kClicksEasy = 1020, kClicksHard = 1021, kClicksNormal = 1022;
inline constexpr int kSliderEasy = 1030, kSliderHard = 1031;
inline constexpr int kHashira = 1040;
}  // namespace board_code

// Removal animation types, in the order of the "Animation Type" radio group.
enum class AnimationType : int { Nucleus = 0, Classic = 1, Fuzzy = 2, Union = 3 };

}  // namespace tavoru
