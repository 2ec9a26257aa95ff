#include <QApplication>
#include <QFileInfo>
#include <QSurfaceFormat>
#include <malloc.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "app/main_window.h"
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
  QStringList args = QApplication::arguments();
  args.removeFirst();
  // The window works from its own directory: a file named relative to the
  // directory the player started from must be made whole before that.
  for (QString& a : args)
    if (!a.isEmpty() && !a.startsWith('-')) a = QFileInfo(a).absoluteFilePath();
  tavoru::TTavoru window(args);
  window.show();
  return app.exec();
}
