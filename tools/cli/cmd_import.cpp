#include <cstdio>

#include "command.h"
#include "layouts/layout_import.h"
#include "persist/startup.h"

namespace tavoru::cli {

namespace {

// The names of the layouts already listed, wherever they come from: an
// imported one must not take the place (nor the hall of fame) of one.
std::vector<std::string> KnownLayouts(const ProgramDirs& dirs) {
  std::vector<std::string> known;
  for (const std::string& dir : {dirs.program, dirs.data})
    for (const ResourceKind kind : {ResourceKind::LayoutsLay, ResourceKind::LayoutsShp})
      for (std::string& name : ScanResources(dir, kind)) known.push_back(std::move(name));
  return known;
}

int RunImport(const Args& args) {
  ArgReader r(args);
  std::string out;
  const bool haveOut = r.option("--out", out);
  const auto files = r.positional();
  if (files.empty()) Fail("expected at least one FILE");
  const ProgramDirs dirs = FindProgramDirs(ExecutableDir());
  if (!haveOut) out = dirs.data + "Layouts";
  // (WriteImportedLayout also keeps clear of every file in `out`.)
  std::vector<std::string> known = KnownLayouts(dirs);

  // Every file is read before anything is written: a bad name on the
  // command line stops the run without half an import.
  std::vector<ForeignFile> read;
  for (const std::string& f : files) {
    read.push_back(ConvertForeignFile(f));
    if (read.back().status != ForeignFile::Status::Ok) Fail(read.back().error);
  }
  for (ForeignFile& file : read)
    for (ConvertedLayout& layout : file.layouts) {
      if (!layout.fits()) {
        std::printf("refused %s: %s\n", layout.name.c_str(), layout.refusal.c_str());
        continue;
      }
      std::string error;
      const std::string path = WriteImportedLayout(out, layout, known, error);
      if (path.empty()) Fail(error);
      std::printf("imported %s %lld %s\n", path.c_str(), static_cast<long long>(layout.tiles), layout.name.c_str());
    }
  return 0;
}

}  // namespace

TAVORU_CLI_COMMAND("import",
                   "  import FILE... [--out DIR]\n"
                   "      Converts the layouts of other Mahjong solitaire games (\"*.layout\" with its\n"
                   "      \".desktop\", \"*.map\") into Tavoru layouts in the player's Layouts folder\n"
                   "      (or DIR): one line per layout found, 'imported PATH TILES NAME' or\n"
                   "      'refused NAME: REASON'.  Status 2 for a file that cannot be read or is of\n"
                   "      no known format.",
                   RunImport);

}  // namespace tavoru::cli
