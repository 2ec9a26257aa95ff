// Reads the generated pictures and their index for the picture tests.
#pragma once

#include <QColor>
#include <QFile>
#include <QImage>
#include <QString>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace pictures_test {

// The build-time macro is pasted before the suffix. The path ends in '/', so callers append bare
// file names.
inline QString Dir() { return QStringLiteral(TAVORU_BINARY_DIR "/resources/pictures/"); }

// key stays empty when the colour column is "-" or does not hold exactly three comma-separated
// numbers. lowerHalfMask is set only by "lower-half".
struct Entry {
  QString name;
  int width = 0, height = 0;
  std::optional<QColor> key;
  bool lowerHalfMask = false;
};

// index.txt: name, width, height, transparent colour, mask, description,
// separated by tabs; lines starting with '#' are comments.
inline std::map<QString, Entry> ReadIndex(const QString& path) {
  std::map<QString, Entry> out;
  QFile f(path);
  // If the file cannot be opened, the map is empty, and the table tests assert against that.
  if (!f.open(QIODevice::ReadOnly)) return out;
  for (const QByteArray& raw : f.readAll().split('\n')) {
    const QString line = QString::fromUtf8(raw);
    if (line.isEmpty() || line.startsWith('#')) continue;
    const QStringList cols = line.split('\t');
    // Rows with fewer than six tab-separated columns are skipped, and a later row with the same
    // name replaces an earlier one.
    if (cols.size() < 6) continue;
    Entry e;
    e.name = cols[0];
    e.width = cols[1].toInt();
    e.height = cols[2].toInt();
    if (cols[3] != QLatin1String("-")) {
      const QStringList rgb = cols[3].split(',');
      if (rgb.size() == 3) e.key = QColor(rgb[0].toInt(), rgb[1].toInt(), rgb[2].toInt());
    }
    e.lowerHalfMask = cols[4] == QLatin1String("lower-half");
    out[e.name] = e;
  }
  return out;
}

inline const std::map<QString, Entry>& Index() {
  // The index is read once, on the first call, and shared by every test in the process.
  static const std::map<QString, Entry> index = ReadIndex(Dir() + QStringLiteral("index.txt"));
  return index;
}

inline QImage Load(const QString& name) {
  // Converting to ARGB32 gives every picture the same pixel format whatever its file type, so
  // pixel() values compare directly.
  return QImage(Dir() + name).convertToFormat(QImage::Format_ARGB32);
}

// Alpha is masked off, so colours compare as plain 0xRRGGBB.
inline QRgb Rgb(const QImage& img, int x, int y) { return img.pixel(x, y) & 0xffffffu; }

}  // namespace pictures_test
