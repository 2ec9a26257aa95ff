/*
 * Builds two start-up panels: the welcome panel, which chooses the game, and the splash panel,
 * which shows loading progress. The welcome panel lays six game pictures in a grid, each with
 * buttons for levels taken from the games' own level tables, and adds a description line and a
 * hidden "Play Same Game Again" button. Every picture, button and menu action reports a component
 * name through the Starter callback, so the owner decides what to start by name alone. Widgets
 * that carry a "hint" property route their events through the panel's event filter, which puts
 * that hint in the description line when the mouse enters. The splash panel is a picture stamped
 * with the version, a loading text and a progress bar that stops at 121 steps.
 */
#include "app/panels.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "engine/core.h"
#include "games/game.h"

namespace tavoru {

// ---- welcome panel ----------------------------------------------------------------

WelcomePanel::WelcomePanel(QWidget* parent, const std::vector<const Game*>& levelsOf, Starter start)
    : QFrame(parent) {
  setObjectName("Welcome");
  // Without auto-fill the Window colour or brush set here and later by setPaper would not be
  // painted, and the parent would show through.
  setAutoFillBackground(true);
  setFrameShape(QFrame::StyledPanel);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(250, 246, 236));
  setPalette(pal);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(18, 12, 18, 12);
  outer->setSpacing(8);

  auto* titles = new QHBoxLayout;
  auto* t1 = new QLabel("Welcome to", this);
  t1->setObjectName("Label1");
  auto* t2 = new QLabel("Tavoru !", this);
  t2->setObjectName("Label2");
  for (QLabel* l : {t1, t2}) {
    QFont f("DejaVu Serif", 22, QFont::Bold);
    l->setFont(f);
  }
  // Their colours and fonts are the window's text styles.
  titles->addStretch();
  titles->addWidget(t1);
  titles->addWidget(t2);
  titles->addStretch();
  outer->addLayout(titles);

  struct Picture {
    const char* name;
    const char* hint;
    std::vector<std::pair<const char*, const char*>> buttons;  // component, caption
  };
  // Index i stands for welcomePicture i + 1, for the icon SCREEN(i+1).jpg and for first[i] in the
  // click handler, so the four must stay in the same order.
  Picture games[6] = {
      {"SpeedButton1", "Tile-Matching game - Match the pairs when they're free on their sides !", {}},
      {"SpeedButton2", "Rivers game - Connect the matching tiles !", {}},
      {"SpeedButton3", "Memory game - Play a Concentration game !", {}},
      {"SpeedButton4", "Clicks - Remove groups of tiles with a single click !", {}},
      {"SpeedButton5", "Slider - Form lines of tiles by sliding them !", {}},
      {"SpeedButton6", "Hashira - Remove columns of 3 or more tiles !", {}},
  };
  // A level's button stands under its game's picture, in the order of the
  // games and of their levels.
  for (const tavoru::Game* game : levelsOf)
    for (const GameLevel& level : game->levels())
      if (level.welcomePicture >= 1 && level.welcomePicture <= 6 && level.welcomeButton)
        games[level.welcomePicture - 1].buttons.emplace_back(level.welcomeButton, level.welcomeCaption);
  // Hashira's level to start at is chosen beside its button.
  games[5].buttons.emplace_back("StartLevel", "Start Level");
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(14);
  grid->setVerticalSpacing(6);
  for (int i = 0; i < 6; ++i) {
    const Picture& g = games[i];
    auto* cell = new QVBoxLayout;
    auto* pic = new QToolButton(this);
    pic->setObjectName(g.name);
    pic->setIcon(QIcon(QString(":/pictures/SCREEN%1.jpg").arg(i + 1)));
    pic->setIconSize(QSize(128, 96));
    pic->setAutoRaise(true);
    pic->setToolTip(g.hint);
    // The eventFilter reads this "hint" property when the mouse enters; installing the filter on
    // the picture is what routes its events to this panel.
    pic->setProperty("hint", g.hint);
    pic->installEventFilter(this);
    connect(pic, &QToolButton::clicked, this, [start, i] {
      // Rivers and Clicks start at their hardest; Slider as the joker option says.
      static const char* first[6] = {"BitBtn1", "BitBtn4", "BitBtn5", "BitBtn13", "SliderPicture", "Column"};
      // Clicking a picture starts the first entry of this table for that game, by component name;
      // for example, the Hashira picture (i = 5) sends "Column".
      start(first[i]);
    });
    cell->addWidget(pic, 0, Qt::AlignHCenter);
    // The long captions of Rivers and Memory stand one above the other.
    QBoxLayout* row = (i == 1 || i == 2) ? static_cast<QBoxLayout*>(new QVBoxLayout) : new QHBoxLayout;
    row->setSpacing(3);
    for (const auto& [name, caption] : g.buttons) {
      auto* b = new QPushButton(caption, this);
      b->setObjectName(name);
      QFont small = b->font();
      // Level buttons use 85% of the default size; for example, a 10 pt font becomes 8.5 pt.
      small.setPointSizeF(small.pointSizeF() * 0.85);
      b->setFont(small);
      b->setProperty("hint", g.hint);
      b->installEventFilter(this);
      if (QString(name) == "StartLevel") {
        auto* menu = new QMenu(b);
        menu->setObjectName("StartLevelMenu");
        for (int level = 1; level <= 10; ++level) {
          QAction* a = menu->addAction(QString("Start at Level %1").arg(level));
          // Object names carry a trailing "1": level 3 is named "StartatLevel31", while the
          // callback sends "StartatLevel3". setStartLevel matches on the object-name form.
          a->setObjectName("StartatLevel" + QString::number(level) + "1");
          a->setCheckable(true);
          // The actions are checkable but not grouped, so only setStartLevel keeps exactly one of
          // them checked.
          connect(a, &QAction::triggered, this, [start, level] { start(QString("StartatLevel%1").arg(level)); });
        }
        b->setMenu(menu);
        // Hashira always gets this button appended above, so startLevel_ is set whenever the panel
        // is built.
        startLevel_ = b;
      } else {
        const QString n = name;
        connect(b, &QPushButton::clicked, this, [start, n] { start(n); });
      }
      // Enter presses this button until setPlayedOnce(true) makes the same-game button the
      // default.
      if (QString(name) == "BitBtn1") b->setDefault(true);
      row->addWidget(b);
    }
    cell->addLayout(row);
    grid->addLayout(cell, i / 3, i % 3);
  }
  outer->addLayout(grid);
  // idleText_ has a default member initializer, so it is ready before the body runs; nothing here
  // restores it after a hint has replaced it.
  description_ = new QLabel(idleText_, this);
  description_->setObjectName("Label7");
  // Plain text, so hints are shown literally and never read as rich text.
  description_->setTextFormat(Qt::PlainText);
  description_->setAlignment(Qt::AlignCenter);
  description_->setStyleSheet("color: #3b2a14; font-style: italic;");
  outer->addWidget(description_);
  sameGame_ = new QPushButton("Play Same Game Again", this);
  sameGame_->setObjectName("SameGameButton");
  connect(sameGame_, &QPushButton::clicked, this, [start] { start("SameGameButton"); });
  // The button stays hidden until setPlayedOnce(true).
  sameGame_->hide();
  outer->addWidget(sameGame_, 0, Qt::AlignHCenter);
}

void WelcomePanel::setPaper(bool logo) {
  QPalette pal = palette();
  // If the logo resource fails to load, the pixmap is null and the plain paper colour is used,
  // just as when logo is false.
  const QPixmap paper = logo ? QPixmap(":/pictures/logo.bmp") : QPixmap();
  if (!paper.isNull())
    pal.setBrush(QPalette::Window, QBrush(paper));
  else
    pal.setBrush(QPalette::Window, QColor(250, 246, 236));
  setPalette(pal);
}

void WelcomePanel::setDescription(const QString& text) { description_->setText(text); }

void WelcomePanel::setPlayedOnce(bool played) {
  sameGame_->setVisible(played);
  if (played) sameGame_->setDefault(true);
}

// The caption changes for any level but 1, or once it already shows a level. Example: "Start
// Level" stays as it is for level 1; after level 4 it reads "Level 4", and a later level 1 gives
// "Level 1".
void WelcomePanel::setStartLevel(int level, const QString& levelWord) {
  if (!startLevel_) return;
  for (QAction* a : startLevel_->menu()->actions())
    a->setChecked(a->objectName() == "StartatLevel" + QString::number(level) + "1");
  if (level != 1 || startLevel_->text().startsWith(levelWord + " "))
    startLevel_->setText(levelWord + " " + QString::number(level));
}

bool WelcomePanel::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::Enter) {
    const QVariant hint = o->property("hint");
    // The base filter's result is returned, so the Enter event still reaches the widget.
    if (hint.isValid()) description_->setText(hint.toString());
  }
  return QFrame::eventFilter(o, e);
}

// ---- splash panel ---------------------------------------------------------------

SplashPanel::SplashPanel(QWidget* parent) : QFrame(parent) {
  setObjectName("SplashPanel");
  setFrameShape(QFrame::Box);
  setAutoFillBackground(true);
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->setSpacing(0);
  picture_ = new QLabel(this);
  QPixmap pic(":/pictures/bitmap50.bmp");
  // If the resource is missing, a 400 x 220 dark picture stands in, so the stamp and the fixed
  // size below still have something to work on.
  if (pic.isNull()) {
    pic = QPixmap(400, 220);
    pic.fill(QColor(60, 20, 20));
  }
  {
    // The version is written on the picture at start-up.
    QPainter p(&pic);
    // The painter lives in its own block so that it ends before the pixmap is handed to the label.
    QFont f("Arial", 9, QFont::Bold);
    p.setFont(f);
    const QString v = "v9.42";
    // The stamp sits at a fixed point of the picture and is the text's width plus 6 px wide and
    // its height plus 2 px high.
    const QRect r(228, 138, p.fontMetrics().horizontalAdvance(v) + 6, p.fontMetrics().height() + 2);
    p.fillRect(r, QColor(132, 0, 0));
    p.setPen(Qt::white);
    p.drawText(r, Qt::AlignCenter, v);
  }
  picture_->setPixmap(pic);
  lay->addWidget(picture_);
  loading_ = new QLabel(this);
  loading_->setObjectName("Loading");
  loading_->setTextFormat(Qt::PlainText);
  loading_->setAlignment(Qt::AlignCenter);
  lay->addWidget(loading_);
  bar_ = new QProgressBar(this);
  bar_->setObjectName("ProgressBar");
  bar_->setRange(0, 121);
  bar_->setValue(0);
  bar_->setTextVisible(false);
  bar_->setFixedHeight(8);
  lay->addWidget(bar_);
  // The panel is the picture plus 2 px across, and 34 px taller for the loading text and the 8 px
  // bar.
  setFixedSize(pic.width() + 2, pic.height() + 24 + 10);
}

void SplashPanel::setText(const QString& text) { loading_->setText(text); }
// Progress is clamped at the range's top: at 118, advance(5) gives 121.
void SplashPanel::advance(int steps) { bar_->setValue(std::min(121, bar_->value() + steps)); }
int SplashPanel::progress() const { return bar_->value(); }

}  // namespace tavoru
