// The launch statistics the about box tells: how often Tavoru was started.
#pragma once

#include <string>
#include <string_view>

namespace tavoru {

// `translate` is the language lookup every text passes through.
template <class Translate>
std::string LaunchStatisticsText(int launches, Translate translate) {
  if (launches == 1) return std::string(translate("You launched Tavoru for the first time ! ;-)"));
  if (launches == 2) return std::string(translate("You launched Tavoru twice ! ;-)"));
  return std::string(translate("You launched Tavoru")) + " " + std::to_string(launches) + " " +
         std::string(translate("times ! ;-)"));
}

}  // namespace tavoru
