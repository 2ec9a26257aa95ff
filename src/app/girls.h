// The list `Girls`: the mascot pictures of the hall-of-fame panel and the
// board-finished dialog, each 92 x 166, composed at start-up from the
// built-in bitmaps (a plain picture, and the same with one or two face
// overlays drawn over it).  Every picture keeps a transparent colour of its
// own instead of a mask.
#pragma once

#include <QPixmap>
#include <vector>

#include "graphics/picture.h"

namespace tavoru {

class GirlPictures {
 public:
  static constexpr int kWidth = 92, kHeight = 166;

  // Reads the built-in bitmaps; a missing one leaves its pictures empty.
  GirlPictures();

  int count() const { return static_cast<int>(pictures_.size()); }
  const Picture& picture(int i) const { return pictures_[i]; }
  Color transparent(int i) const { return keys_[i]; }
  // Picture i over `dst` at (x, y), its transparent colour left out.
  void Draw(Picture& dst, int x, int y, int i) const;
  // Picture i with its transparent colour see-through, for a dialog.
  QPixmap Pixmap(int i) const;

 private:
  std::vector<Picture> pictures_;
  std::vector<Color> keys_;
};

}  // namespace tavoru
