// The cast of the hall-of-fame side panel: four friends whose faces follow
// the game (calm, delighted, worried), a quokka for the alternate set and an
// owl for Hashira.  All 92 × 166, on a transparent colour.
#pragma once

#include <QColor>
#include <QImage>

namespace gen {

inline constexpr int kCastW = 92, kCastH = 166;

inline const QColor kCastKey{132, 255, 132};     // bitmaps 14 to 25
inline const QColor kQuokkaKey{124, 65, 123};    // bitmaps 30, 31, 33
inline const QColor kQuokkaKey32{124, 66, 123};  // bitmap 32 is keyed one step greener
inline const QColor kOwlKey{125, 64, 124};       // bitmaps 37 to 39

// The bitmap resource `number` (14-25, 30-33, 37-39) as the program loads it:
// full pictures for the bases and the alternate set, and for the overlays
// only the pixels that change, everything else in the transparent colour.
QImage CastBitmap(int number);
QColor CastKey(int number);

}  // namespace gen
