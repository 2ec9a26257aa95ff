#include "app/girls.h"

#include <QImage>

namespace tavoru {

namespace {

Picture Bitmap(int number) { return FromQImage(QImage(QString(":/pictures/bitmap%1.bmp").arg(number))); }

// Every pixel of `over` that is not the transparent colour replaces the
// one below it.
void Overlay(Picture& dst, int x, int y, const Picture& over, Color key) {
  for (int sy = 0; sy < over.height(); ++sy)
    for (int sx = 0; sx < over.width(); ++sx) {
      const Color c = over.pixel(sx, sy);
      if (c != key) dst.setPixel(x + sx, y + sy, c);
    }
}

}  // namespace

const GirlPictures::Set& GirlPictures::built() const {
  if (set_) return *set_;
  Set& set = set_.emplace();
  constexpr Color kMeadow = Rgb(132, 255, 132);
  // Four animals, each plain, delighted and worried: the worried face is
  // drawn over the delighted one, which it covers.
  for (int base : {14, 17, 20, 23}) {
    const Picture plain = Bitmap(base), delighted = Bitmap(base + 1), worried = Bitmap(base + 2);
    Picture one = plain;
    Overlay(one, 0, 0, delighted, kMeadow);
    Picture two = one;
    Overlay(two, 0, 0, worried, kMeadow);
    set.pictures.push_back(plain);
    set.pictures.push_back(one);
    set.pictures.push_back(std::move(two));
    set.keys.insert(set.keys.end(), 3, kMeadow);
  }
  // The alternate set: four whole pictures, one painted on a slightly
  // different purple.
  for (int n = 30; n <= 33; ++n) {
    set.pictures.push_back(Bitmap(n));
    set.keys.push_back(n == 32 ? Rgb(124, 66, 123) : Rgb(124, 65, 123));
  }
  constexpr Color kDusk = Rgb(125, 64, 124);
  const Picture owl = Bitmap(37);
  set.pictures.push_back(owl);
  for (int face : {38, 39}) {
    Picture p = owl;
    Overlay(p, 0, 0, Bitmap(face), kDusk);
    set.pictures.push_back(std::move(p));
  }
  set.keys.insert(set.keys.end(), 3, kDusk);
  return set;
}

void GirlPictures::Draw(Picture& dst, int x, int y, int i) const {
  if (i < 0 || i >= count()) return;
  Overlay(dst, x, y, picture(i), transparent(i));
}

QPixmap GirlPictures::Pixmap(int i) const {
  if (i < 0 || i >= count() || picture(i).empty()) return QPixmap();
  QImage image = ToQImage(picture(i)).convertToFormat(QImage::Format_ARGB32);
  const Color k = transparent(i);
  const QRgb key = qRgb(RedOf(k), GreenOf(k), BlueOf(k));
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x)
      if ((line[x] & 0xFFFFFF) == (key & 0xFFFFFF)) line[x] = 0;
  }
  return QPixmap::fromImage(image);
}

}  // namespace tavoru
