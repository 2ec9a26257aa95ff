// Language files: any text gives translations and messages that can be
// split and looked up.
#include <cstdint>
#include <string>

#include "persist/language.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tavoru;
  const LanguageFile lang = ParseLanguageText(std::string_view(reinterpret_cast<const char*>(data), size));
  for (const auto& [path, text] : lang.translations) {
    std::string window, component, property;
    SplitPropertyPath(path, window, component, property);
    lang.messages.get(text);
  }
  return 0;
}
