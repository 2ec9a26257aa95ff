#include <QApplication>
#include <QSurfaceFormat>
#include <malloc.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/polite_end.h"
#include "engine/settings_values.h"
#include "persist/startup.h"

namespace {

void PrintHelp(const std::string& exeDir) {
  std::printf(
      "Usage: tavoru [FILE]\n"
      "Tavoru 9.42: Mahjong solitaire for one or two players, Rivers, Memory,\n"
      "Clicks, Slider and Hashira, in one window.\n\n"
      "  FILE          a layout (.lay) to copy into Layouts and play, or a saved\n"
      "                game (.tvr) to load\n"
      "  --help        show this help and exit\n"
      "  --version     show the version and exit\n\n"
      "An installed copy keeps settings, the hall of fame and saved games in\n"
      "per-user directories; a copy run from its own directory keeps them\n"
      "there while that directory is writable.\n");
  const tavoru::ProgramDirs dirs = tavoru::FindProgramDirs(exeDir);
  std::printf("\nHere:\n  content                  %s\n  settings, hall of fame   %s\n"
              "  saved games, layouts     %s\n",
              dirs.program.c_str(), dirs.config.c_str(), dirs.data.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      PrintHelp(tavoru::ExecutableDir());
      return 0;
    }
    if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("%s\n", tavoru::kAppTitle);
      return 0;
    }
  }
  // The board's pictures are megabytes each and come and go with sizes and
  // animations: each gets pages of its own, returned to the system when it
  // goes, rather than a heap that only grows.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
  QApplication app(argc, argv);
  QApplication::setApplicationName("Tavoru");
  // No display name: Qt would append it to every window's caption, and each
  // window shows exactly the caption it is given.
  QApplication::setApplicationVersion("9.42");
  // The command line as bytes: a file name that is not valid UTF-8 still
  // names its file.  The window works from its own directory, so a name
  // relative to where the player started is made whole first.
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    std::error_code ec;
    if (!a.empty() && a.front() != '-') {
      const std::filesystem::path whole = std::filesystem::absolute(a, ec);
      if (!ec) a = whole.lexically_normal().string();
    }
    args.push_back(std::move(a));
  }
  tavoru::TTavoru window(std::move(args));
  tavoru::PoliteEnd politeEnd(&window);
  window.show();
  return app.exec();
}
