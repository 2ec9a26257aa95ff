// Settings-type files: any text is read; what is written back reads back
// the same, and no written name opens a section of its own.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "persist/profile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tavoru;
  const std::string text(reinterpret_cast<const char*>(data), size);
  ProfileFile p;
  p.loadText(text);
  for (const std::string& s : p.sections())
    for (const std::string& k : p.keys(s)) p.readInt(s, k, 0);
  // The first line of the input, used as a name: written, it stays one.
  const std::string name = text.substr(0, text.find('\n') == std::string::npos ? text.size() : text.find('\n') + 8);
  ProfileFile out;
  out.writeString(name, name, name);
  out.writeString("Fixed", "Rank1", "genuine");
  ProfileFile back;
  back.loadText(out.text());
  if (back.readString("Fixed", "Rank1", "") != "genuine") std::abort();
  // (An empty key names nothing a reader could find.)
  if (!ProfileKey(name).empty() && back.readString(ProfileSectionName(name), ProfileKey(name), "?") != ProfileValue(name))
    std::abort();
  if (back.sections().size() > 2) std::abort();
  return 0;
}
