/*
 * Implements the hall-of-fame side panel. ShowPanelHOF asks the hall of fame for a layout at the
 * current height and composes it into saveHof_, which is twice the panel's height, over repeated
 * paper. clean_ keeps a paper-only copy so the current-tile box can be cleared by copying from it.
 * paintEvent recomposes when the hall marks the panel dirty and copies the top of saveHof_ to the
 * screen, or tiles the bare paper when nothing has been composed yet. It then draws the two-player
 * clocks on top when the game in play asks for them.
 */
#include "app/side_panel.h"

#include <QImage>
#include <QPainter>

#include "engine/core.h"
#include "games/game.h"
#include "graphics/board_painter.h"
#include "graphics/tileset.h"
#include "persist/hall_of_fame.h"

namespace tavoru {

namespace {

constexpr Color kYellow = Rgb(255, 255, 0);
constexpr Color kCyan = Rgb(0, 255, 255);

TextStyle Style(const char* face, int points, bool bold, bool italic, Color color) {
  TextStyle s;
  s.face = face;
  s.points = points;
  s.bold = bold;
  s.italic = italic;
  s.color = color;
  return s;
}

void Centred(Picture& pic, int y, const std::string& text, const TextStyle& style) {
  const int w = TextExtent(text, style).first;
  DrawText(pic, (pic.width() - w) / 2, y, text, style);
}

// Negative times show as 00:00. For example, 125000 ms is 125 s and shows as 02:05.
QString Clock(int32_t millis) {
  const int s = std::max(0, millis / 1000);
  return QString("%1:%2").arg(s / 60, 2, 10, QChar('0')).arg(s % 60, 2, 10, QChar('0'));
}

}  // namespace

SidePanel::SidePanel(Core& core, QWidget* parent) : QWidget(parent), core_(core) {
  setObjectName("HofBox");
  setFixedWidth(kWidth);
  setAttribute(Qt::WA_OpaquePaintEvent);
  // If the picture cannot be read or the resize fails, hofPic_ stays empty and the panel paints
  // plain black.
  const Picture paper = FromQImage(QImage(":/pictures/bitmap1.bmp"));
  // The paper is stretched to the panel's width once; its height stays.
  if (!paper.empty() && hofPic_.resize(kWidth, paper.height())) StretchBlit(hofPic_, hofPic_.bounds(), paper);
}

void SidePanel::ShowPanelHOF() {
  // Without a hall of fame only a repaint is requested, and paintEvent shows the bare paper.
  if (!hall_) {
    update();
    return;
  }
  // The dirty flag is cleared before composing, so the paintEvent that follows does not compose
  // again.
  hall_->hallPanelDirty = false;
  const int h = std::max(1, height());
  const HallPanel p = hall_->ShowPanelHOF(h, hofPic_.height());
  if (!p.drawn) return;
  // Only the top height() rows of this double-height picture are ever copied to the screen.
  if (saveHof_.width() != kWidth || saveHof_.height() != 2 * h) saveHof_.resize(kWidth, 2 * h);
  // A black layout leaves clean_ black as well, so clearing the current tile then paints black
  // too.
  if (p.black) {
    saveHof_.fill(kBlack);
    clean_ = saveHof_;
    update();
    return;
  }
  saveHof_.fill(kBlack);
  int below = 0;
  for (int top : p.pictureTops) {
    Blit(saveHof_, 0, top, hofPic_);
    below = top + hofPic_.height();
  }
  // A panel taller than four sheets of paper would end in black.
  for (; !hofPic_.empty() && below < h; below += hofPic_.height()) Blit(saveHof_, 0, below, hofPic_);
  // clean_ is taken after the paper and before any text, so ClearCurrentTile restores paper only.
  clean_ = saveHof_;

  if (p.title) {
    const TextStyle title = Style("Comic Sans MS", 10, true, false, kYellow);
    Centred(saveHof_, p.titleTopY, p.titleTop, title);
    Centred(saveHof_, p.titleBottomY, p.titleBottom, title);
  }
  // The mascot sits on the panel's bottom edge.
  if (p.girl >= 0) girls_.Draw(saveHof_, 0, h - GirlPictures::kHeight, p.girl);
  for (const HallPanel::Row& row : p.rows) {
    DrawText(saveHof_, row.nameX, row.nameY, row.name, Style("Verdana", 9, true, row.newest, kWhite));
    DrawText(saveHof_, row.valueX, row.valueY, row.value, Style("Verdana", 9, false, false, kCyan));
  }
  update();
}

void SidePanel::ShowCurrentTile(const TilesetSheets& sheets, int tile) {
  // Nothing is drawn before the first composition. The previous tile is cleared before the new one
  // is drawn.
  if (saveHof_.empty()) return;
  ClearCurrentTile(sheets.edgeSize);
  ::tavoru::ShowCurrentTile(saveHof_, sheets, tile);
  update();
}

void SidePanel::ClearCurrentTile(int edgeSize) {
  if (saveHof_.empty() || clean_.empty()) return;
  ::tavoru::ClearCurrentTile(saveHof_, clean_, edgeSize);
  update();
}

void SidePanel::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  ShowPanelHOF();
}

void SidePanel::paintEvent(QPaintEvent*) {
  if (hall_ && hall_->hallPanelDirty) ShowPanelHOF();
  QPainter p(this);
  if (saveHof_.empty()) {
    p.fillRect(rect(), Qt::black);
    if (!hofPic_.empty()) {
      const QImage paper = ToQImage(hofPic_);
      for (int y = 0; y < height(); y += paper.height()) p.drawImage(0, y, paper);
    }
  } else {
    p.drawImage(0, 0, ToQImage(saveHof_), 0, 0, kWidth, height());
  }
  PaintClocks(p);
}

void SidePanel::PaintClocks(QPainter& p) {
  // Clocks are drawn only while a game whose traits ask for panel clocks is in play.
  if (const Game* g = core_.Playing(); !(g && g->traits().panelClocks)) return;
  // The label of the player on turn blinks. It is shown when tickCount modulo 1000 is above 500,
  // so at 700 it shows and at 300 it is hidden.
  const bool blinkOn = core_.host.tickCount() % 1000 > 500;
  QFont label("Arial", 12, QFont::Bold);
  QFont clock("Arial", 10);
  const QString names[2] = {QString::fromStdString(core_.GetMessage("PLAYER 1")),
                            QString::fromStdString(core_.GetMessage("PLAYER 2"))};
  const QColor colors[2] = {Qt::yellow, QColor(0, 255, 255)};
  // These rows are fixed pixel positions and do not follow the panel's height.
  const int labelY[2] = {382, 424}, clockY[2] = {402, 444};
  for (int i = 0; i < 2; ++i) {
    p.setFont(label);
    p.setPen(colors[i]);
    const bool onTurn = core_.playerTurn == i;
    if (!onTurn || blinkOn) {
      const int w = p.fontMetrics().horizontalAdvance(names[i]);
      p.drawText((width() - w) / 2, labelY[i] + p.fontMetrics().ascent(), names[i]);
    }
    p.setFont(clock);
    p.setPen(Qt::white);
    p.drawText(30, clockY[i] + p.fontMetrics().ascent(), Clock(core_.PlayerMillis(i)));
  }
}

}  // namespace tavoru
