// Contact sheets: every set on one page, with tiles shown as the game shows
// them (40 x 50 with side faces, over a background), for review.
#pragma once

#include <QImage>
#include <QString>
#include <string>
#include <vector>

namespace gen_tiles {

struct ContactEntry {
  QString name;
  QImage picture;
  bool oldForm = false;
};

struct ContactSheets {
  std::vector<ContactEntry> tilesets, small, backgrounds;
};

// Writes tilesets.png, small.png and backgrounds.png into `dir`.
bool WriteContactSheets(const ContactSheets& sheets, const std::string& dir);

}  // namespace gen_tiles
