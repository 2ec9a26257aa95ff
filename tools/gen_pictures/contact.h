// One review picture of everything the generator makes, including the side
// panel compositions and the masked pictures as the program shows them.
#pragma once

#include <QColor>
#include <QImage>
#include <QString>

#include <optional>
#include <vector>

namespace gen {

struct ContactItem {
  QString file;
  QImage image;
  std::optional<QColor> key;
};

// Draws `overlay` over `base`, leaving the pixels of colour `key` out.
QImage KeyedOver(const QImage& base, const QImage& overlay, QColor key);

QImage ContactSheet(const std::vector<ContactItem>& items);

}  // namespace gen
