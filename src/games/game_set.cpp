#include "games/game_set.h"

namespace tavoru {

void GameSet::Start(int code) {
  switch (code) {
    case board_code::kRiversEasy: rivers.FourRivers(RiversStart::Easy); break;
    case board_code::kRiversHard: rivers.FourRivers(RiversStart::Hard); break;
    case board_code::kMemoryEasy: memory.Memory(MemoryStart::Easy); break;
    case board_code::kMemoryHard: memory.Memory(MemoryStart::Hard); break;
    case board_code::kClicksEasy: clicks.MahJonggClicks(Clicks::Level::Easy); break;
    case board_code::kClicksNormal: clicks.MahJonggClicks(Clicks::Level::Normal); break;
    case board_code::kClicksHard: clicks.MahJonggClicks(Clicks::Level::Hard); break;
    case board_code::kSliderEasy: slider.Sliders(Slider::Sender::Easy); break;
    case board_code::kSliderHard: slider.Sliders(Slider::Sender::Hard); break;
    case board_code::kHashira: hashira.MahJonggColumnsClick(); break;
    default: break;
  }
}

}  // namespace tavoru
