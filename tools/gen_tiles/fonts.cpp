/*
 * Registers the generator's font files with Qt's font database, records the family name each file
 * reports under its FontFace, and turns text into outline paths. LoadFonts must run before
 * anything else here, because Font reads its family from the map LoadFonts fills. TextPath,
 * CentredText and FittedText all build their outlines through Font.
 */
#include "fonts.h"

#include <QFontDatabase>
#include <QStringList>
#include <cstdio>
#include <map>

namespace gen_tiles {
namespace {

struct FontFile {
  FontFace face;
  const char* file;  // below TAVORU_FONT_DIR
};

// One file per FontFace value, each path relative to TAVORU_FONT_DIR; LoadFonts stops at the first
// file that fails to register, so faces listed after it get no family.
constexpr FontFile kFiles[] = {
    {FontFace::Cjk, "wqy/wqy-microhei.ttc"},
    {FontFace::SerifBold, "dejavu/DejaVuSerif-Bold.ttf"},
    {FontFace::SansBold, "dejavu/DejaVuSans-Bold.ttf"},
    {FontFace::Sans, "dejavu/DejaVuSans.ttf"},
};

// A function-local static, so the map is built on first use.
std::map<FontFace, QString>& Families() {
  static std::map<FontFace, QString> families;
  return families;
}

}  // namespace

bool LoadFonts() {
  for (const FontFile& f : kFiles) {
    const QString path = QString(TAVORU_FONT_DIR "/") + f.file;
    const int id = QFontDatabase::addApplicationFont(path);
    const QStringList names = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
    // A negative id means Qt could not register the file, and it is reported the same way as a
    // file that lists no families.
    if (names.isEmpty()) {
      std::fprintf(stderr, "gen_tiles: cannot load font %s\n", qPrintable(path));
      return false;
    }
    // A collection lists its proportional face first.
    Families()[f.face] = names.first();
  }
  return true;
}

QFont Font(FontFace face, double pixelSize) {
  QFont font(Families()[face]);
  // setPixelSize takes an int, so any fraction is dropped: 24.9 becomes 24. TextPath always asks
  // for its master size of 400, so it never loses a fraction here.
  font.setPixelSize(static_cast<int>(pixelSize));
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setKerning(true);
  // Without NoFontMerging, Qt could fill in missing glyphs from some other system font.
  font.setStyleStrategy(QFont::NoFontMerging);
  return font;
}

QPainterPath TextPath(FontFace face, const QString& text, double size) {
  // Outlines are taken at a large size and scaled down, which keeps them
  // free of any size-dependent hinting.
  constexpr int kMaster = 400;
  QPainterPath path;
  path.addText(0, 0, Font(face, kMaster), text);
  QTransform t;
  t.scale(size / kMaster, size / kMaster);
  return t.map(path);
}

QPainterPath CentredText(FontFace face, const QString& text, double size, QPointF centre) {
  QPainterPath path = TextPath(face, text, size);
  const QRectF r = path.boundingRect();
  return path.translated(centre - r.center());
}

QPainterPath FittedText(FontFace face, const QString& text, QRectF box) {
  QPainterPath path = TextPath(face, text, 100);
  const QRectF r = path.boundingRect();
  // The smaller ratio wins, so the outline fits both ways. Example: ink 200 wide and 70 high at
  // size 100, box 40 by 20, gives s = min(0.2, 0.29) = 0.2, so the text is 40 wide and 14 high.
  const double s = std::min(box.width() / r.width(), box.height() / r.height());
  QTransform t;
  // A point gets these steps last to first: the ink centre moves to the origin, is scaled by s,
  // and then moves to the centre of the box.
  t.translate(box.center().x(), box.center().y());
  t.scale(s, s);
  t.translate(-r.center().x(), -r.center().y());
  return t.map(path);
}

}  // namespace gen_tiles
