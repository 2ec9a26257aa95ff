/*
 * Builds the ordered list of every picture to generate. Each entry holds a file name, a target
 * size, an optional colour key, a mask layout, a short description and a callable that draws it.
 * Drawing is deferred: the lambdas capture only a number, so no picture is rendered until a caller
 * invokes draw. format() chooses the file type from the name's extension.
 */
#include "catalogue.h"

#include "art.h"
#include "characters.h"

namespace gen {

// ".jpg" gives Jpeg and ".png" gives Png. Any other name, including every bitmapN.bmp, falls
// through to Bmp. endsWith compares case-sensitively by default, so "X.JPG" would be treated as
// Bmp.
Format Picture::format() const {
  if (file.endsWith(QLatin1String(".jpg"))) return Format::Jpeg;
  if (file.endsWith(QLatin1String(".png"))) return Format::Png;
  return Format::Bmp;
}

namespace {

// Bitmap(50) gives "bitmap50.bmp".
QString Bitmap(int n) { return QStringLiteral("bitmap%1.bmp").arg(n); }

}  // namespace

std::vector<Picture> Catalogue() {
  std::vector<Picture> all;
  // Every entry starts without a hotspot. Entries that need one set it on all.back() right after
  // the add, before any other entry is appended.
  auto add = [&all](QString file, int w, int h, std::optional<QColor> key, Mask mask, QString use,
                    std::function<QImage()> draw) {
    all.push_back({std::move(file), w, h, key, mask, std::move(use), std::move(draw), std::nullopt});
  };

  add(Bitmap(50), 400, 220, {}, Mask::None, "splash picture", Splash);
  add(Bitmap(1), 92, 300, {}, Mask::None, "hall-of-fame panel, repeated downwards", HallPanel);

  const char* cast[] = {"cat",   "cat delighted",   "cat worried",   "fox",    "fox delighted",
                        "fox worried", "panda", "panda delighted", "panda worried", "rabbit",
                        "rabbit delighted", "rabbit worried"};
  // Bitmaps 14 to 25 form four species groups of three. (n - 14) % 3 is 0 for 14, 17, 20 and 23,
  // so those are full pictures, and the two after each are labelled as overlays; CastBitmap builds
  // them to match.
  for (int n = 14; n <= 25; ++n) {
    const bool overlay = (n - 14) % 3 != 0;
    add(Bitmap(n), kCastW, kCastH, CastKey(n), Mask::None,
        QString::fromLatin1(cast[n - 14]) + (overlay ? " (overlay)" : ""), [n] { return CastBitmap(n); });
  }
  const char* quokka[] = {"quokka waving", "quokka cheering", "quokka thinking", "quokka proud"};
  // Each of the four quokka bitmaps is a full picture, not an overlay.
  for (int n = 30; n <= 33; ++n)
    add(Bitmap(n), kCastW, kCastH, CastKey(n), Mask::None, quokka[n - 30], [n] { return CastBitmap(n); });
  const char* owl[] = {"owl", "owl delighted (overlay)", "owl worried (overlay)"};
  // The owl's 37 is the full picture; the labels of 38 and 39 already mark them as overlays.
  for (int n = 37; n <= 39; ++n)
    add(Bitmap(n), kCastW, kCastH, CastKey(n), Mask::None, owl[n - 37], [n] { return CastBitmap(n); });

  add(Bitmap(28), 320, 320, {}, Mask::None, "Slider board", SliderGrid);
  add(Bitmap(29), 64, 144, {}, Mask::None, "Slider next tiles", SliderNextGrid);
  add(Bitmap(35), 96, 36, {}, Mask::None, "Slider score panel", ScorePanel);
  add("FILLED.bmp", 40, 50, {}, Mask::None, "inverting fill", Filled);
  add(Bitmap(36), 156, 122, {}, Mask::LowerHalf, "Pause word over its mask", PauseWord);
  add(Bitmap(51), 228, 80, {}, Mask::LowerHalf, "title letters over their masks", TitleLetters);
  add(Bitmap(4), 64, 32, {}, Mask::None, "marble for tile sides", Marble);
  // The labels, digits and mini tiles use black as their transparent colour.
  add(Bitmap(40), 64, 16, QColor(0, 0, 0), Mask::None, "label NEXT", [] { return Label(40); });
  add(Bitmap(41), 64, 16, QColor(0, 0, 0), Mask::None, "label SCORE", [] { return Label(41); });
  add(Bitmap(42), 128, 32, QColor(0, 0, 0), Mask::None, "label TILES REMOVED", [] { return Label(42); });
  add(Bitmap(43), 64, 16, QColor(0, 0, 0), Mask::None, "label LEVEL", [] { return Label(43); });
  // A colour key and the LowerHalf mask can both apply to one entry, as here.
  add(Bitmap(100), 180, 44, QColor(0, 0, 0), Mask::LowerHalf, "digits 0-9 over their masks", DigitStrip);
  add("minitile1.bmp", 13, 15, QColor(0, 0, 0), Mask::None, "chooser mini tile", [] { return MiniTile(1); });
  add("minitile2.bmp", 13, 15, QColor(0, 0, 0), Mask::None, "chooser mini tile, tile below right",
      [] { return MiniTile(2); });

  add("NUAGES.jpg", 512, 384, {}, Mask::None, "clouds", Clouds);
  add("VIOLET.jpg", 400, 400, {}, Mask::None, "violet backdrop", Violet);
  const char* games[] = {"Solitaire", "Rivers", "Memory", "Clicks", "Slider", "Hashira"};
  // Produces SCREEN1.jpg to SCREEN6.jpg, with games[g - 1] naming the game in each description.
  for (int g = 1; g <= 6; ++g)
    add(QStringLiteral("SCREEN%1.jpg").arg(g), 128, 96, {}, Mask::None,
        QStringLiteral("welcome picture: %1").arg(QLatin1String(games[g - 1])), [g] { return GameScreen(g); });

  add("logo.bmp", 128, 128, {}, Mask::None, "window background, tiled", WindowLogo);
  add("toolbar.bmp", 128, 64, {}, Mask::None, "toolbar paper, tiled", ToolbarPaper);

  add("HAND.png", 32, 32, {}, Mask::None, "cool cursor", [] { return HandCursor(false); });
  // The hotspot is the pixel (9, 2) of the 32 by 32 cursor, and both hand pictures share it.
  all.back().hotspot = QPoint(9, 2);
  add("HAND2.png", 32, 32, {}, Mask::None, "cool cursor, clicking", [] { return HandCursor(true); });
  all.back().hotspot = QPoint(9, 2);
  // Each size becomes its own entry and file, for example icon256.png.
  for (int size : {256, 64, 32})
    add(QStringLiteral("icon%1.png").arg(size), size, size, {}, Mask::None, "program icon",
        [size] { return AppIcon(size); });
  // The returned order is the order of the add calls above.
  return all;
}

}  // namespace gen
