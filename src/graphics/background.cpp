/*
 * Builds backImage, the picture behind the tiles, for a given board size from a file or a solid
 * colour, and copies it into the work and board pictures. ReloadBackground chooses the source from
 * the checked menu item. Solid colours go to SolidBackground; files go through BackgroundPath and
 * NouveauFond, which reads the file and lets ComposeBackground tile, crop or resample it. When the
 * file is missing or unreadable, the result still holds a board-sized picture, with missing or
 * error set.
 */
#include "graphics/background.h"

#include <cstdint>
#include <filesystem>
#include <system_error>

#include "graphics/picture_file.h"

namespace tavoru {

namespace {

// The window system's MulDiv: a * b / c in 64 bits, rounded half away from
// zero; -1 when c is 0 or the result does not fit.
int MulDiv(int a, int b, int c) {
  if (c == 0) return -1;
  int64_t num = int64_t{a} * b, den = c;
  if (den < 0) num = -num, den = -den;
  // Worked: MulDiv(1, 5, 2) is (5 + 1) / 2 = 3 and MulDiv(1, -5, 2) is (-5 - 1) / 2 = -3; a
  // negative divisor is first moved to the numerator.
  const int64_t r = num >= 0 ? (num + den / 2) / den : (num - den / 2) / den;
  if (r > INT32_MAX || r < INT32_MIN) return -1;
  return static_cast<int>(r);
}

bool IsFile(const std::string& path) {
  std::error_code ec;
  // The error_code overload reports an unreadable path as not a file instead of throwing.
  return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

}  // namespace

BackgroundOptions BackgroundOptions::From(const Options& o) {
  BackgroundOptions b;
  b.stretch = o[Opt::StretchBackground];
  b.highQuality = o[Opt::HighQuality];
  b.cool = o[Opt::CoolBackground];
  return b;
}

FilterIndex BackgroundFilter(int pictureWidth, int pictureHeight, int boardWidth, int boardHeight) {
  // Equal sizes count as enlarging.
  return (boardWidth >= pictureWidth && boardHeight >= pictureHeight) ? FilterIndex::Triangle : FilterIndex::Mitchell;
}

void TileInto(Picture& target, const Picture& picture) {
  const int w = picture.width(), h = picture.height();
  for (int y = 0; y < target.height(); y += h) {
    for (int x = 0; x < target.width(); x += w) {
      Blit(target, x, y, picture);
      // A zero-width or zero-height picture would never advance; the breaks stop after one copy.
      if (w == 0) break;
    }
    if (h == 0) break;
  }
}

void ComposeBackgroundInto(Picture& back, const Picture& picture, int boardWidth, int boardHeight,
                           const BackgroundOptions& o) {
  const int w = picture.width(), h = picture.height();
  // Tiling, cropping and resampling each write every pixel of the board:
  // only the plain stretched copy and an empty file start from black.
  const bool overwritten = !picture.empty() && (!o.stretch || o.highQuality);
  // resizeForOverwrite is taken only when every pixel is rewritten below; a failed resize, a
  // zero-sized board or an empty picture returns at once.
  if (!(overwritten ? back.resizeForOverwrite(boardWidth, boardHeight) : back.resize(boardWidth, boardHeight)) ||
      back.empty() || picture.empty())
    return;
  if (!o.stretch) {
    if (w < boardWidth || h < boardHeight)
      TileInto(back, picture);
    else
      Blit(back, 0, 0, picture);
    return;
  }
  if (o.highQuality) {
    // After resizeForOverwrite the pixels are not set, so a failed resample is painted black.
    if (!Stretch(picture, back, Filter(BackgroundFilter(w, h, boardWidth, boardHeight)))) back.fill(kBlack);
  } else {
    StretchBlit(back, back.bounds(), picture);
  }
}

Picture ComposeBackground(const Picture& picture, int boardWidth, int boardHeight, const BackgroundOptions& o) {
  Picture back;
  ComposeBackgroundInto(back, picture, boardWidth, boardHeight, o);
  return back;
}

BackgroundResult NouveauFond(const std::string& path, int boardWidth, int boardHeight, const BackgroundOptions& o) {
  BackgroundResult r;
  if (!IsFile(path)) {
    r.missing = true;
    // Even a missing file yields a board-sized picture, so backImage always fits the board.
    r.backImage.resize(boardWidth, boardHeight);
    return r;
  }
  PictureResult file = LoadPicture(path);
  if (!file) {
    r.error = file.error;
    r.backImage.resize(boardWidth, boardHeight);
    return r;
  }
  r.backImage = ComposeBackground(file.picture, boardWidth, boardHeight, o);
  // decoded is kept so that another board size can be composed without reading the file again.
  r.decoded = std::move(file.picture);
  return r;
}

Color FadeColor(Color solid, int k) {
  // Each channel loses k/254 of itself, rounded: k 0 keeps solid, k 254 gives black, and red 200
  // at k 127 becomes 200 - 100 = 100.
  const int r = RedOf(solid), g = GreenOf(solid), b = BlueOf(solid);
  // Entry 255 lies past black and wraps; its band is below the picture.
  return Rgb(r + MulDiv(k, -r, 254), g + MulDiv(k, -g, 254), b + MulDiv(k, -b, 254));
}

FadeBand FadeStep(Color solid, int k, int boardHeight) {
  // The rows are shared out among 255 bands with rounding: on a board 510 high, band k covers rows
  // 2k and 2k + 1, and band 255 starts at 510, below the picture.
  return FadeBand{MulDiv(k, boardHeight, 255), MulDiv(k + 1, boardHeight, 255), FadeColor(solid, k)};
}

Picture SolidBackground(Color solid, int boardWidth, int boardHeight, bool cool) {
  Picture back(boardWidth, boardHeight, solid);
  if (!cool) return back;
  // The bands are painted in order over the solid fill.
  for (int k = 0; k <= 255; ++k) {
    const FadeBand band = FadeStep(solid, k, boardHeight);
    back.fillRect({0, band.top, boardWidth, band.bottom}, band.color);
  }
  return back;
}

std::string BackgroundPath(const std::string& programDir, const std::string& caption) {
  const std::string base = programDir + "Backgrounds" + static_cast<char>(std::filesystem::path::preferred_separator) + caption;
  // A .jpg is taken over a .bmp when both exist.
  if (IsFile(base + ".jpg")) return base + ".jpg";
  if (IsFile(base + ".bmp")) return base + ".bmp";
  return {};
}

BackgroundResult ReloadBackground(const BackgroundChoice& choice, const std::string& programDir,
                                  const std::string& lastLoadedBackground, Color solid, int boardWidth,
                                  int boardHeight, const BackgroundOptions& o) {
  BackgroundResult r;
  switch (choice.kind) {
    case BackgroundChoice::Kind::Solid:
      r.backImage = SolidBackground(solid, boardWidth, boardHeight, o.cool);
      return r;
    case BackgroundChoice::Kind::LoadFromDisk:
      // An empty lastLoadedBackground fails IsFile and comes back missing.
      return NouveauFond(lastLoadedBackground, boardWidth, boardHeight, o);
    case BackgroundChoice::Kind::File:
      break;
  }
  const std::string path = BackgroundPath(programDir, choice.caption);
  if (path.empty()) {
    r.missing = true;
    r.backImage.resize(boardWidth, boardHeight);
    return r;
  }
  return NouveauFond(path, boardWidth, boardHeight, o);
}

void ShowFond(const Picture& backImage, Picture& workImage, Picture& boardImage) {
  // Both pictures take backImage at the origin, so they start as the bare background.
  Blit(workImage, 0, 0, backImage);
  Blit(boardImage, 0, 0, backImage);
}

}  // namespace tavoru
