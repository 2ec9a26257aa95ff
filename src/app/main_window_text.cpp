// The texts around the board: the window font chosen with "Set Main Font",
// the colour and style of the toolbar, status bar and welcome captions, and
// the welcome panel's paper.
#include <QAction>
#include <QFontDialog>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QStatusBar>
#include <QToolButton>

#include "app/board_widget.h"
#include "app/main_window.h"
#include "app/panels.h"
#include "app/side_panel.h"

namespace tavoru {

namespace {

const QColor kMaroon(128, 0, 0), kNavy(0, 0, 128);

QFont Styled(QFont f, bool bold, bool italic = false) {
  f.setBold(bold);
  f.setItalic(italic);
  return f;
}

void Colour(QWidget* w, const QColor& c) {
  QPalette pal = w->palette();
  pal.setColor(QPalette::WindowText, c);
  pal.setColor(QPalette::ButtonText, c);
  w->setPalette(pal);
}

}  // namespace

void TTavoru::SetTextStyle() {
  const QFont base = font();
  for (const char* name : {"ExplorerButton1", "ExplorerButton2", "ExplorerButton3", "ShuffleButton", "PauseButton"})
    if (QToolButton* b = toolButtons_.value(name)) {
      b->setFont(Styled(base, true));
      Colour(b, kNavy);
    }
  for (const char* name : {"SetMusic", "HelpButton", "AboutButton", "HallFameButton", "LayoutButton", "ExitButton"})
    if (QToolButton* b = toolButtons_.value(name)) {
      b->setFont(Styled(base, true));
      Colour(b, kMaroon);
    }
  for (int i = 0; i < 4; ++i) {
    captions_[i]->setFont(Styled(base, true));
    fields_[i]->setFont(Styled(base, true));
  }
  QFont title("Arial", 20);
  title.setBold(true);
  title.setItalic(true);
  if (auto* l = welcome_->findChild<QLabel*>("Label1")) {
    l->setFont(title);
    Colour(l, kMaroon);
  }
  if (auto* l = welcome_->findChild<QLabel*>("Label2")) {
    l->setFont(title);
    Colour(l, kNavy);
  }
  if (auto* b = welcome_->findChild<QPushButton*>("SameGameButton")) b->setFont(Styled(base, true, true));
  if (auto* b = welcome_->findChild<QPushButton*>("BitBtn1")) b->setFont(Styled(base, true));
  reserveStatusHeight();
}

// The status line is as high with texts as without, and with the winnable
// field as without: the first deal, which fills both, must not take a pixel
// from the board.
void TTavoru::reserveStatusHeight() {
  QStatusBar* bar = statusBar();
  bar->setMinimumHeight(0);
  QList<QLabel*> labels(std::begin(fields_), std::end(fields_));
  if (winnableField_) labels.push_back(winnableField_);
  QList<QString> texts;
  for (QLabel* f : labels) {
    texts.push_back(f->text());
    f->setMinimumHeight(0);
    f->setMaximumHeight(QWIDGETSIZE_MAX);
    f->setText("Xg");
    f->setMinimumHeight(f->sizeHint().height());
  }
  // The time field is of one size (see setStatusField), sized again for the new font.
  QLabel* time = fields_[static_cast<int>(StatusField::Time)];
  time->setMaximumHeight(time->minimumHeight());
  timeFieldChars_ = -1;
  const bool winnableHidden = winnableField_ && winnableField_->isHidden();
  if (winnableHidden) winnableField_->show();
  if (bar->layout()) bar->layout()->activate();
  bar->setMinimumHeight(bar->sizeHint().height());
  if (winnableHidden) winnableField_->hide();
  for (int i = 0; i < labels.size(); ++i) labels[i]->setText(texts[i]);
}

// After a language change or a new font: the captions are styled and laid
// out again, and the side panel shows its translated texts at once.
void TTavoru::UpdateScreenText() {
  SetTextStyle();
  welcome_->adjustSize();
  if (welcome_->isVisible())
    welcome_->move(game2_->x() + (game2_->width() - welcome_->width()) / 2,
                   game2_->y() + (game2_->height() - welcome_->height()) / 2);
  refreshSidePanel();
}

void TTavoru::SetMainFontClick() {
  bool ok = false;
  const QFont chosen = runModal([&] { return QFontDialog::getFont(&ok, font(), this); });
  if (!ok) return;
  FontSetting& f = core_.settings.font;
  f.name = chosen.family().toStdString();
  f.size = chosen.pointSize() > 0 ? chosen.pointSize() : f.size;
  f.bold = chosen.bold();
  f.italic = chosen.italic();
  setFont(chosen);
  UpdateScreenText();
}

void TTavoru::applyWindowBackground() { welcome_->setPaper(core_.options[Opt::CoolBackgr]); }

}  // namespace tavoru
