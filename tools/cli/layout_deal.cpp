// Loading and dealing a layout, shared by the deal commands and the picture
// module's render.
#include "cli_host.h"
#include "command.h"
#include "layouts/layout_file.h"

namespace tavoru::cli {

void LoadLayoutOrFail(Core& core, const std::string& path) {
  // Picks the reader by a case-sensitive ".shp" ending. A .shp layout takes its path as its name;
  // other formats take the name read from the file.
  const bool shp = path.size() >= 4 && path.compare(path.size() - 4, 4, ".shp") == 0;
  const LayoutRead r = shp ? ReadShpFile(path) : ReadLayFile(path);
  switch (r.status) {
    case LayoutRead::Status::Ok:
      break;
    case LayoutRead::Status::UnknownHeader:
      Fail(path + ": unknown layout header '" + r.header + "'");
    default:
      Fail(r.error);
  }
  // The map is stored on the board only after core.LayoutProblem finds nothing wrong with it.
  const std::string problem = core.LayoutProblem(r.map);
  if (!problem.empty()) Fail(path + ": " + problem);
  core.board.layoutMap = r.map;
  core.layoutName = shp ? path : r.name;
}

void DealOrFail(Core& core, int32_t seed, bool winnable) {
  // Each call sets the winnable option again, so repeated deals on one core, as in solve, follow
  // the flag given that time. Tile animation is turned off, and false from BeginGame fails.
  core.options.set(Opt::Winnable, winnable);
  core.options.set(Opt::AnimateTiles, false);
  core.randomSeed = true;
  core.seed = seed;
  if (!core.BeginGame()) Fail("the layout could not be dealt");
}

}  // namespace tavoru::cli
