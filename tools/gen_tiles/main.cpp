// gen_tiles: draws the tilesets, small tilesets and backgrounds of the
// program directory, and contact sheets that show them all at a glance.
//
//   gen_tiles --out <program dir> [--twins <dir>] [--contact <dir>] [--only <name>]...
//
// The program opens a tileset's ".bmp" before its ".jpg" and a background's
// ".jpg" before its ".bmp", so the other form of each is never opened: it
// goes under --twins (kept in the build tree for the tests that compare the
// two encodings), or nowhere.
//
// --only limits the run to the named sets (used by the tests to check that
// two runs give the same bytes without paying for everything twice).
#include <QGuiApplication>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "backgrounds.h"
#include "contact.h"
#include "fonts.h"
#include "image_io.h"
#include "small_tiles.h"
#include "tilesets.h"

namespace fs = std::filesystem;
using namespace gen_tiles;

namespace {

struct Options {
  std::string out;
  std::string contact;
  std::string twins;
  std::vector<std::string> only;
  bool wanted(const QString& name) const {
    if (only.empty()) return true;
    for (const auto& o : only)
      if (name.toStdString() == o) return true;
    return false;
  }
};

int Usage() {
  std::fprintf(stderr, "usage: gen_tiles --out <program dir> [--twins <dir>] [--contact <dir>] [--only <name>]...\n");
  return 2;
}

bool Check(bool ok, const std::string& path) {
  if (!ok) std::fprintf(stderr, "gen_tiles: cannot write %s\n", path.c_str());
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  Options opt;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (i + 1 >= argc) return Usage();
    if (a == "--out") opt.out = argv[++i];
    else if (a == "--contact") opt.contact = argv[++i];
    else if (a == "--twins") opt.twins = argv[++i];
    else if (a == "--only") opt.only.push_back(argv[++i]);
    else return Usage();
  }
  if (opt.out.empty()) return Usage();

  // No window is ever shown; the offscreen platform needs no display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (!LoadFonts()) return 1;

  const fs::path out(opt.out);
  for (const char* sub : {"Tilesets", "Small", "Backgrounds"}) fs::create_directories(out / sub);
  const fs::path twins(opt.twins);
  if (!opt.twins.empty())
    for (const char* sub : {"Tilesets", "Backgrounds"}) fs::create_directories(twins / sub);
  bool ok = true;
  ContactSheets sheets;

  for (const TileStyle* s : {&IvoryStyle(), &EbonyStyle(), &SorbetStyle(), &ContrastStyle()}) {
    if (!opt.wanted(s->name)) continue;
    const QImage sheet = BuildSheet(*s);
    const std::string base = (out / "Tilesets" / s->name.toStdString()).string();
    ok &= Check(WriteBmp24(sheet, base + ".bmp"), base + ".bmp");
    if (!opt.twins.empty()) {
      const std::string twin = (twins / "Tilesets" / (s->name.toStdString() + ".jpg")).string();
      ok &= Check(WriteJpeg(sheet, twin, {95, true}), twin);
    }
    sheets.tilesets.push_back({s->name, sheet, false});
  }
  if (opt.wanted(VintageStyle().name)) {
    const QImage old = BuildOldForm(VintageStyle());
    const std::string path = (out / "Tilesets" / (VintageStyle().name.toStdString() + ".bmp")).string();
    ok &= Check(WriteBmp24(old, path), path);
    sheets.tilesets.push_back({VintageStyle().name, old, true});
  }

  for (const SmallSet& set : SmallSets()) {
    if (!opt.wanted(set.name)) continue;
    const QImage strip = BuildSmallSet(set);
    const std::string path = (out / "Small" / (set.name.toStdString() + ".bmp")).string();
    ok &= Check(WriteBmp24(strip, path), path);
    sheets.small.push_back({set.name, strip, false});
  }

  for (const Background& b : Backgrounds()) {
    if (!opt.wanted(b.name)) continue;
    const QImage picture = b.draw(kBackgroundW, kBackgroundH);
    const std::string base = (out / "Backgrounds" / b.name.toStdString()).string();
    ok &= Check(WriteJpeg(picture, base + ".jpg", {88, false}), base + ".jpg");
    if (!opt.twins.empty()) {
      const std::string twin = (twins / "Backgrounds" / (b.name.toStdString() + ".bmp")).string();
      ok &= Check(WriteBmp24(picture, twin), twin);
    }
    sheets.backgrounds.push_back({b.name, picture, false});
  }

  if (!opt.contact.empty()) {
    fs::create_directories(opt.contact);
    ok &= WriteContactSheets(sheets, opt.contact);
  }
  return ok ? 0 : 1;
}
