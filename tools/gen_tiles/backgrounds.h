// Board backgrounds: quiet procedural pictures to play on.
#pragma once

#include <QImage>
#include <QString>
#include <vector>

namespace gen_tiles {

constexpr int kBackgroundW = 1280;
constexpr int kBackgroundH = 960;

struct Background {
  QString name;
  QImage (*draw)(int w, int h);
};

const std::vector<Background>& Backgrounds();  // the default first

}  // namespace gen_tiles
