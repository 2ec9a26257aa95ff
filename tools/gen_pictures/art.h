// Every picture the generator draws, by module.  Each function returns the
// finished picture at its final size; colour-keyed and masked pictures come
// back opaque, ready to be written.
#pragma once

#include <QImage>

namespace gen {

// panels.cpp: the larger backdrops and frames.
QImage Splash();          // bitmap 50
QImage HallPanel();       // bitmap 1
QImage WindowLogo();      // the tiled window background
QImage ToolbarPaper();    // the tiled toolbar
QImage Clouds();          // NUAGES
QImage Violet();          // VIOLET
QImage SliderGrid();      // bitmap 28
QImage SliderNextGrid();  // bitmap 29
QImage ScorePanel();      // bitmap 35

// glyphs.cpp: lettering, masks and small textures.
QImage PauseWord();       // bitmap 36
QImage TitleLetters();    // bitmap 51
QImage Marble();          // bitmap 4
QImage Label(int number); // bitmaps 40 to 43
QImage DigitStrip();      // bitmap 100
QImage Filled();          // FILLED
QImage MiniTile(int variant);  // the chooser's mini tiles, 1 and 2

// screens.cpp: one picture of each game for the welcome panel.
QImage GameScreen(int game);  // 1..6

// cursors.cpp
QImage HandCursor(bool pressed);
QImage AppIcon(int size);

}  // namespace gen
