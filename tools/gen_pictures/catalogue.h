// The table of built-in pictures: file name, size, transparent colour,
// mask layout and how to draw each.  main.cpp writes them and index.txt
// from it, so the files and their description cannot drift apart.
#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace gen {

enum class Format { Bmp, Jpeg, Png };
enum class Mask { None, LowerHalf };

struct Picture {
  QString file;
  int width;
  int height;
  std::optional<QColor> key;  // colour that stands for "transparent"
  Mask mask;
  QString use;
  std::function<QImage()> draw;
  std::optional<QPoint> hotspot;  // cursors only

  Format format() const;
};

std::vector<Picture> Catalogue();

}  // namespace gen
