// The list `Girls`: the mascot pictures of the hall-of-fame panel and the
// board-finished dialog, each 92 x 166, composed at start-up from the
// built-in bitmaps (a plain picture, and the same with one or two face
// overlays drawn over it).  Every picture keeps a transparent colour of its
// own instead of a mask.
#pragma once

#include <QPixmap>
#include <optional>
#include <vector>

#include "graphics/picture.h"

namespace tavoru {

class GirlPictures {
 public:
  static constexpr int kWidth = 92, kHeight = 166;

  // The built-in bitmaps are read when a picture is first asked for (a
  // session shows none before its first game); a missing one leaves its
  // pictures empty.
  GirlPictures() = default;

  int count() const { return static_cast<int>(built().pictures.size()); }
  const Picture& picture(int i) const { return built().pictures[i]; }
  Color transparent(int i) const { return built().keys[i]; }
  // Picture i over `dst` at (x, y), its transparent colour left out.
  void Draw(Picture& dst, int x, int y, int i) const;
  // Picture i with its transparent colour see-through, for a dialog.
  QPixmap Pixmap(int i) const;

 private:
  struct Set {
    std::vector<Picture> pictures;
    std::vector<Color> keys;
  };
  const Set& built() const;
  mutable std::optional<Set> set_;
};

}  // namespace tavoru
