/*
 * Builds the layout editor's bar: three counters with hints, the compact winnable-rate line and
 * the layout name field, all in one horizontal row. The owner writes counts through setCounts and
 * the layout through rateLayout, and reads back the name and the rate text. The panel reports back
 * through three callbacks, each of which may stay unset. An event filter on the name field passes
 * the keys claimed by the editor's menu on to the menu.
 */
#include "app/editor_panel.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>

#include "app/winnable_line.h"

namespace tavoru {

EditorPanel::EditorPanel(QWidget* parent, int nameLength, const Core& core) : QFrame(parent) {
  setObjectName("EditorPanel");
  setFrameShape(QFrame::StyledPanel);
  setFrameShadow(QFrame::Raised);
  setFixedHeight(kHeight);
  auto* lay = new QHBoxLayout(this);
  lay->setContentsMargins(8, 2, 8, 2);
  lay->setSpacing(6);
  // value() appends to the layout made just above, so the counters come first in the row; each
  // call returns the number label that setCounts writes.
  tiles_ = value("Label30", "Tiles", "You can have up to 144 tiles, or a multiple of 4");
  free_ = value("Label3", "Free Tiles", "You must have at least 2 free tiles to save the layout");
  needed_ = value("Label4", "Needed", "Number of tiles you need to add before you can save the layout");
  winnable_ = new WinnableLine(core, this);
  winnable_->setCompact();
  // The wrapper reads winnableChanged at each call, so the owner may assign it after construction
  // or leave it empty.
  winnable_->changed = [this] {
    if (winnableChanged) winnableChanged();
  };
  lay->addWidget(winnable_);
  lay->addSpacing(10);
  auto* caption = new QLabel("Layout Name", this);
  caption->setObjectName("LabelLayout");
  lay->addWidget(caption);
  name_ = new QLineEdit(this);
  name_->setObjectName("LayoutNameEdit");
  name_->setMaxLength(nameLength);
  name_->setMinimumWidth(160);
  name_->setMaximumWidth(360);
  lay->addWidget(name_, 1);
  lay->addStretch(0);
  // Installed on the field, the filter sees its ShortcutOverride events before the field can
  // accept them.
  name_->installEventFilter(this);
  // textEdited fires only on the player's edits, not on setText, so setName reports nothing.
  connect(name_, &QLineEdit::textEdited, this, [this](const QString& t) {
    if (nameEdited) nameEdited(t);
  });
}

// A caption, then its number in a sunken box; both carry the caption's hint.
QLabel* EditorPanel::value(const char* captionName, const char* caption, const char* hint) {
  auto* label = new QLabel(caption, this);
  label->setObjectName(captionName);
  label->setToolTip(hint);
  auto* number = new QLabel("0", this);
  number->setObjectName(QString(captionName) + "Value");
  number->setFrameShape(QFrame::Panel);
  number->setFrameShadow(QFrame::Sunken);
  number->setAlignment(Qt::AlignCenter);
  number->setToolTip(hint);
  // Wide enough for four digits plus 8 pixels of frame and padding, so a count up to 9999 fits.
  number->setMinimumWidth(number->fontMetrics().horizontalAdvance("0000") + 8);
  layout()->addWidget(label);
  layout()->addWidget(number);
  // layout() returns a plain QLayout, which has no addSpacing; the cast holds because the
  // constructor set a QHBoxLayout before calling value().
  static_cast<QHBoxLayout*>(layout())->addSpacing(10);
  return number;
}

bool EditorPanel::eventFilter(QObject* watched, QEvent* e) {
  // The line edit claims Ctrl+X (cut), Ctrl+E (end of line) and others
  // before the menu sees them; the editor's menu keys stay the menu's.
  if (watched == name_ && e->type() == QEvent::ShortcutOverride && isMenuKey &&
      isMenuKey(QKeySequence(static_cast<QKeyEvent*>(e)->keyCombination()))) {
    // Ignoring the override leaves the shortcut to the menu; returning true keeps the field from
    // seeing and accepting it.
    e->ignore();
    return true;
  }
  return QFrame::eventFilter(watched, e);
}

void EditorPanel::setCounts(int tiles, int freeTiles, int needed) {
  tiles_->setText(QString::number(tiles));
  free_->setText(QString::number(freeTiles));
  needed_->setText(QString::number(needed));
  // The number that keeps a layout from being saved shows in red.
  needed_->setStyleSheet(needed != 0 ? "color: #b00000;" : "");
  // Free tiles below two turn red only once the layout has tiles, so an empty new layout is not
  // marked.
  free_->setStyleSheet(freeTiles < 2 && tiles > 0 ? "color: #b00000;" : "");
}

void EditorPanel::rateLayout(const LayoutMap& map, bool playable) {
  // Edits come in bursts: the count waits until they pause.
  constexpr int kSettleMillis = 600;
  // A layout that is not playable is not rated: the line is cleared so it shows no earlier rate.
  if (playable)
    winnable_->showLayout("editor", map, kSettleMillis);
  else
    winnable_->clear();
}

QString EditorPanel::winnableText() const { return winnable_->text(); }

void EditorPanel::setName(const QString& name) { name_->setText(name); }

QString EditorPanel::name() const { return name_->text(); }

void EditorPanel::refuseName() {
  name_->setEnabled(false);
  name_->setEnabled(true);
  name_->setFocus();
}

}  // namespace tavoru
