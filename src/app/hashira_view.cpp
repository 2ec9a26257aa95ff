/*
 * Shows the Hashira game in widgets of its own over the board area: a framed well picture, and
 * beside it a panel with the next column, score, tiles removed and level. The game draws through
 * three callbacks set in the constructor: they recompose the well or next pictures and copy the
 * counters into labels. The next column and the texts are skipped while the 3D view is on. An
 * application-wide event filter hands the main window's keys to the game. place positions the
 * pair, setShown redraws before showing, and stateLines reports the game for the test-state file.
 */
#include "app/hashira_view.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

#include "app/picture_box.h"
#include "graphics/animations.h"
#include "graphics/small_boards.h"

namespace tavoru {

namespace {

constexpr int kPanelWidth = 140;
constexpr int kGap = 16;
constexpr int kFrame = 3;

QLabel* PanelLabel(const char* name, const char* text, const char* color, int points, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  l->setAlignment(Qt::AlignHCenter);
  QFont f = parent->font();
  f.setBold(true);
  if (points > 0) f.setPointSize(points);
  l->setFont(f);
  l->setStyleSheet(QString("color: %1; background: transparent;").arg(color));
  return l;
}

// Only the four arrows map to game keys; every other key reaches the game as Other.
Hashira::Key KeyOf(int qtKey) {
  switch (qtKey) {
    case Qt::Key_Left: return Hashira::Key::Left;
    case Qt::Key_Right: return Hashira::Key::Right;
    case Qt::Key_Up: return Hashira::Key::Up;
    case Qt::Key_Down: return Hashira::Key::Down;
    default: return Hashira::Key::Other;
  }
}

}  // namespace

HashiraView::HashiraView(Core& core, Hashira& hashira, const Picture& smallTileset, const Picture& background,
                         QWidget* boardArea)
    : QObject(boardArea), core_(core), hashira_(hashira), small_(smallTileset), background_(background) {
  digits_ = BuiltInPicture(":/pictures/bitmap100.bmp", 10 * kDigitWidth, 2 * kDigitHeight);
  well_.resize(Hashira::kWellWidth, Hashira::kWellHeight, kBlack);
  next_.resize(kHashiraNextWidth, kHashiraNextHeight, kSilver);
  // The well shows the board's own background: a frame sets it apart.
  wellFrame_ = new QFrame(boardArea);
  wellFrame_->setObjectName("WellFrame");
  wellFrame_->setFixedSize(Hashira::kWellWidth + 2 * kFrame, Hashira::kWellHeight + 2 * kFrame);
  wellFrame_->setStyleSheet("#WellFrame { background: #2a163e; }");
  box_ = new PictureBox("HashiraBox", well_, wellFrame_);
  box_->setFixedSize(Hashira::kWellWidth, Hashira::kWellHeight);
  box_->move(kFrame, kFrame);

  panel_ = new QFrame(boardArea);
  panel_->setObjectName("ColumnsPanel");
  panel_->setFixedSize(kPanelWidth, Hashira::kWellHeight + 2 * kFrame);
  panel_->setStyleSheet(
      "#ColumnsPanel { border-image: url(:/pictures/VIOLET.jpg) 0 0 0 0 stretch stretch;"
      " border: 2px solid #4b2a6e; }");
  auto* lay = new QVBoxLayout(panel_);
  lay->setContentsMargins(6, 14, 6, 14);
  lay->setSpacing(4);
  lay->addWidget(PanelLabel("Label22", "Next", "#800000", 0, panel_));
  auto* nextFrame = new QFrame(panel_);
  nextFrame->setObjectName("NextFrame");
  nextFrame->setFixedSize(kHashiraNextWidth + 6, kHashiraNextHeight + 6);
  nextFrame->setStyleSheet("#NextFrame { background: #3a2254; border: 1px solid #2a163e; }");
  nextBox_ = new PictureBox("NextColumn", next_, nextFrame);
  nextBox_->setFixedSize(kHashiraNextWidth, kHashiraNextHeight);
  nextBox_->move(3, 3);
  lay->addWidget(nextFrame, 0, Qt::AlignHCenter);
  lay->addSpacing(12);
  lay->addWidget(PanelLabel("Label23", "Score", "#000080", 0, panel_));
  score_ = PanelLabel("ColumnsScore", "0", "#1c1030", 14, panel_);
  lay->addWidget(score_);
  lay->addSpacing(6);
  lay->addWidget(PanelLabel("Label24", "Tiles removed", "#800080", 0, panel_));
  removed_ = PanelLabel("BlocksRemoved", "0", "#1c1030", 14, panel_);
  lay->addWidget(removed_);
  lay->addSpacing(6);
  lay->addWidget(PanelLabel("Label25", "Level", "#800000", 0, panel_));
  level_ = PanelLabel("Level", "1", "#1c1030", 14, panel_);
  lay->addWidget(level_);
  lay->addStretch(1);

  // The well is recomposed on every request, in 3D as in the flat view.
  hashira.drawWell = [this] { drawWell(); };
  // The 3D view shows the well and its texts itself.
  hashira.columnsTexts = [this] {
    if (!core_.view3D) showTexts();
  };
  hashira.nextChanged = [this] {
    if (!core_.view3D) drawNext();
  };
  // Filtering the whole application lets the game see keys whichever control has focus;
  // eventFilter then narrows them to the board's own top-level window.
  qApp->installEventFilter(this);
  // The widgets start hidden; setShown(true) redraws them before they appear.
  setShown(false);
}

void HashiraView::place(int boardWidth, int boardHeight) {
  // The well stands near x = 200 at the window's design size, where it has
  // always been; in a larger window it stays centred with its panel.
  const int group = Hashira::kWellWidth + 2 * kFrame + kGap + kPanelWidth;
  // left centres the group and top centres a 390-pixel height; a board area smaller than either
  // puts the group at 0 rather than past the left or top edge.
  const int left = std::max(0, (boardWidth - group) / 2);
  const int top = std::max(0, (boardHeight - 390) / 2);
  wellFrame_->move(left, top);
  panel_->move(left + Hashira::kWellWidth + 2 * kFrame + kGap, top);
}

QList<QWidget*> HashiraView::widgets() const { return {wellFrame_, panel_}; }

void HashiraView::setShown(bool shown) {
  if (shown) {
    // Next column and texts are drawn before the widgets appear, so no values from an earlier game
    // show; raise puts them above the board picture.
    drawNext();
    showTexts();
  }
  for (QWidget* w : {static_cast<QWidget*>(wellFrame_), static_cast<QWidget*>(panel_)}) {
    w->setVisible(shown);
    if (shown) w->raise();
  }
}

void HashiraView::drawWell() {
  ComposeHashiraWell(well_, hashira_, background_, small_, digits_, core_.options[Opt::Small3D],
                     core_.options[Opt::AnimateBackgroundHashira]);
  // A hidden box is not repainted; it paints from the current picture when it is shown again.
  if (box_->isVisible()) box_->update();
}

void HashiraView::showTexts() {
  score_->setText(QString::number(hashira_.score()));
  removed_->setText(QString::number(hashira_.removedThisGame()));
  level_->setText(QString::number(hashira_.level()));
}

void HashiraView::drawNext() {
  ComposeHashiraNext(next_, hashira_, small_, core_.options[Opt::ShowNext]);
  nextBox_->update();
}

bool HashiraView::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  // Only key presses and releases are looked at; every other event passes on untouched.
  if (type != QEvent::KeyPress && type != QEvent::KeyRelease) return false;
  // A key event travels from the window to the focused control and up
  // through its parents; the window sees it exactly once, and first.
  QWidget* top = box_->window();
  // Events sent to any other object, or sent while the box's window has no native window, pass on
  // untouched.
  if (!watched->isWindowType() || !top->windowHandle() || watched != top->windowHandle()) return false;
  // While a modal dialog is open, keys stay with it and the game gets none.
  if (QApplication::activeModalWidget() != nullptr) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  if (type == QEvent::KeyRelease) {
    // Held keys repeat as presses only, as they always did: a repeated
    // release would end the fast drop of a held Down at once.
    if (!key->isAutoRepeat()) hashira_.FormKeyUp();
    return false;
  }
  const Hashira::Key k = KeyOf(key->key());
  // The game receives every press, arrow or not, even outside its mode; only whether the event is
  // consumed depends on the mode.
  hashira_.FormKeyDown(k);
  // In the game the arrows are its own; elsewhere they move the focus.
  return core_.mode == hashira_.mode() && k != Hashira::Key::Other;
}

QString HashiraView::stateLines() const {
  QString out = QString("hashira %1 %2 %3 %4\n")
                    .arg(hashira_.score())
                    .arg(hashira_.removedThisGame())
                    .arg(hashira_.level())
                    .arg(hashira_.hashiraPhase);
  const int n = hashira_.hashiraCount();
  // The falling column is the last three pieces, n - 2 to n; its line is written only while one
  // falls and at least three pieces exist, so n = 2 writes none.
  if (n >= 3 && hashira_.hashiraPhase == Hashira::kFalling) {
    const Hashira::Piece& b = hashira_.piece(n);
    out += QString("column %1 %2 %3 %4 %5\n")
               .arg(b.x / Hashira::kCell)
               .arg(static_cast<int>(b.y))
               .arg(hashira_.piece(n - 2).kind)
               .arg(hashira_.piece(n - 1).kind)
               .arg(b.kind);
  }
  // The well's top-left corner is written in global screen coordinates.
  const QPoint well = box_->mapToGlobal(QPoint(0, 0));
  out += QString("pieces %1\nwell %2 %3\n").arg(n).arg(well.x()).arg(well.y());
  return out;
}

}  // namespace tavoru
