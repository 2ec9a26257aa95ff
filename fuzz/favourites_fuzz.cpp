// "Favelay.ini": any text gives a list of names, and the list written back
// reads back the same.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "layouts/favourites.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tavoru;
  const std::vector<std::string> names = ParseFavourites(std::string(reinterpret_cast<const char*>(data), size));
  if (ParseFavourites(FavouritesText(names)) != names) std::abort();
  return 0;
}
