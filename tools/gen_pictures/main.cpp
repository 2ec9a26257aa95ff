// gen_pictures: draws Tavoru's built-in pictures.
//
//   gen_pictures --out DIR [--contact FILE]
//
// Writes every picture of the catalogue into DIR, plus index.txt (name,
// size, transparent colour, mask layout) and cursors.txt (hotspots).  With
// --contact it also writes one PNG showing everything, for review.
// The output depends on nothing but this source and the fonts of our
// Debian packages: no clock, no random seed, no directory listing.
#include "catalogue.h"
#include "contact.h"
#include "kit.h"
#include "writers.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace {

int Fail(const QString& message) {
  std::fprintf(stderr, "gen_pictures: %s\n", qPrintable(message));
  return 1;
}

QString KeyText(const gen::Picture& pic) {
  if (!pic.key) return QStringLiteral("-");
  return QStringLiteral("%1,%2,%3").arg(pic.key->red()).arg(pic.key->green()).arg(pic.key->blue());
}

// The program composes masked pictures with AND then OR, which only works
// when the mask is pure black and white and the picture is black outside it.
QString CheckMasked(const QImage& img) {
  const int h = img.height() / 2;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < img.width(); ++x) {
      const QRgb m = img.pixel(x, y + h) & 0xffffff, px = img.pixel(x, y) & 0xffffff;
      if (m != 0 && m != 0xffffff) return QStringLiteral("mask pixel (%1, %2) is grey").arg(x).arg(y + h);
      if (m == 0xffffff && px != 0) return QStringLiteral("pixel (%1, %2) lies outside its mask").arg(x).arg(y);
    }
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);

  QString outDir, contactPath;
  const QStringList args = app.arguments();
  for (int i = 1; i < args.size(); ++i) {
    if (args[i] == QLatin1String("--out") && i + 1 < args.size()) {
      outDir = args[++i];
    } else if (args[i] == QLatin1String("--contact") && i + 1 < args.size()) {
      contactPath = args[++i];
    } else {
      return Fail(QStringLiteral("usage: gen_pictures --out DIR [--contact FILE]"));
    }
  }
  if (outDir.isEmpty()) return Fail(QStringLiteral("usage: gen_pictures --out DIR [--contact FILE]"));
  if (!QDir().mkpath(outDir)) return Fail(QStringLiteral("cannot create %1").arg(outDir));

  QString error;
  if (!gen::LoadFonts(&error)) return Fail(error);

  QByteArray index =
      "# Tavoru built-in pictures, written by gen_pictures.\n"
      "# name\twidth\theight\ttransparent colour (R,G,B or -)\tmask (lower-half: the lower\n"
      "# half is the black-on-white mask of the upper half)\twhat it is\n";
  QByteArray cursors = "# cursor\thotspot x\thotspot y\n";
  std::vector<gen::ContactItem> sheet;
  try {
    for (const gen::Picture& pic : gen::Catalogue()) {
      const QImage img = pic.draw();
      if (img.width() != pic.width || img.height() != pic.height)
        return Fail(QStringLiteral("%1 came out %2 x %3").arg(pic.file).arg(img.width()).arg(img.height()));
      if (pic.mask == gen::Mask::LowerHalf) {
        const QString bad = CheckMasked(img);
        if (!bad.isEmpty()) return Fail(pic.file + QStringLiteral(": ") + bad);
      }
      const QString path = QDir(outDir).filePath(pic.file);
      bool ok = false;
      switch (pic.format()) {
        case gen::Format::Bmp: ok = gen::WriteBmp(img, path, &error); break;
        case gen::Format::Jpeg: ok = gen::WriteJpeg(img, path, 92, &error); break;
        case gen::Format::Png: ok = gen::WritePng(img, path, &error); break;
      }
      if (!ok) return Fail(error);
      index += QStringLiteral("%1\t%2\t%3\t%4\t%5\t%6\n")
                   .arg(pic.file)
                   .arg(pic.width)
                   .arg(pic.height)
                   .arg(KeyText(pic), pic.mask == gen::Mask::LowerHalf ? QStringLiteral("lower-half")
                                                                        : QStringLiteral("-"),
                        pic.use)
                   .toUtf8();
      if (pic.hotspot)
        cursors += QStringLiteral("%1\t%2\t%3\n").arg(pic.file).arg(pic.hotspot->x()).arg(pic.hotspot->y()).toUtf8();
      sheet.push_back({pic.file, img, pic.key});
    }
  } catch (const std::exception& e) {
    return Fail(QString::fromUtf8(e.what()));
  }
  if (!gen::WriteWhole(index, QDir(outDir).filePath(QStringLiteral("index.txt")), &error) ||
      !gen::WriteWhole(cursors, QDir(outDir).filePath(QStringLiteral("cursors.txt")), &error))
    return Fail(error);

  if (!contactPath.isEmpty()) {
    QDir().mkpath(QFileInfo(contactPath).absolutePath());
    if (!gen::WritePng(gen::ContactSheet(sheet), contactPath, &error)) return Fail(error);
  }
  return 0;
}
