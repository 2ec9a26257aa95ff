// Play scripts of the headless tool: the first line names the game and its
// level, the rest is played.  Bad lines are refused, never a crash.  Files
// are not touched, and long waits are left out so that one input stays short.
#include <cctype>
#include <cstdint>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>

#include "play.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tavoru;
  using namespace tavoru::cli;
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  std::string first;
  std::getline(in, first);
  std::istringstream head(first);
  std::string game, level;
  head >> game >> level;
  static const char* const kPlays[][2] = {{"solitaire", ""}, {"rivers", "easy"},  {"rivers", "hard"},
                                          {"memory", "easy"},  {"memory", "hard"},  {"clicks", "easy"},
                                          {"clicks", "normal"}, {"clicks", "hard"}, {"slider", "easy"},
                                          {"slider", "hard"},  {"hashira", "1"},    {"hashira", "7"}};
  bool known = false;
  for (const auto& p : kPlays) known = known || (game == p[0] && level == p[1]);
  if (!known) return 0;
  std::string rest((std::istreambuf_iterator<char>(in)), {});
  for (size_t at = rest.find("tick"); at != std::string::npos; at = rest.find("tick", at + 1)) {
    size_t d = at + 4;
    while (d < rest.size() && (rest[d] == ' ' || rest[d] == '\t')) ++d;
    if (d < rest.size() && std::isdigit(static_cast<unsigned char>(rest[d])) && std::stol("0" + rest.substr(d, 6)) > 400)
      return 0;
  }
  Args args{"--layout", TAVORU_PROGRAM_DIR "/Layouts/Anvil.lay", "--seed", "7"};
  ArgReader reader(args);
  CliHost host;
  Core core(host);
  core.mode = Mode::Welcome;
  core.programDir = TAVORU_PROGRAM_DIR "/";
  PlayContext ctx{host, core, level, reader};
  std::unique_ptr<PlayDriver> driver = FindPlayGame(game)->make(ctx);
  std::istringstream script(rest);
  std::ostringstream out;
  try {
    RunPlayScript(script, host, core, *driver, out, false);
  } catch (const ScriptError&) {
  }
  return 0;
}
