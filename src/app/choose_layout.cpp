/*
 * Builds the layout chooser dialog and its thumbnail view over a LayoutChooser, which holds the
 * layout names and the favourites. LayoutPreviews caches each layout's info and miniature by name,
 * and drops only the miniatures when the background choice changes. The two drop lists accept
 * drags only from each other: a drop on the favourites calls DropOnFavourites with the target row,
 * a drop on the layouts calls DropOnLayouts, and the favourites are rebuilt. Selection changes go
 * through showPreview, and each state change ends in report(). The thumbnail view shares the same
 * cache and returns Play, Reduce or Cancel.
 */
#include "app/choose_layout.h"

#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "app/dialog_texts.h"
#include "app/winnable_line.h"
#include "engine/core.h"

namespace tavoru {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Items keep an index rather than rely on their text: into chooser names() in the layouts list,
// into favourites() in the favourites list.
constexpr int kIndexRole = Qt::UserRole;
// Thumbnail pitch: cell d sits at column d % 3 and row d / 3, so d = 4 starts at (202, 138).
constexpr int kThumbStepX = 202, kThumbStepY = 138, kThumbColumns = 3;

// A message over the preview's background, where the tiles would be.
QPixmap MessagePicture(const Picture& background, const QString& text) {
  QImage image = ToQImage(background);
  QPainter p(&image);
  QFont f("Arial");
  f.setPixelSize(12);
  f.setBold(true);
  p.setFont(f);
  // A 10 by 8 pixel margin, and wrapping anywhere, keep long unbroken names inside the picture.
  const QRect box = image.rect().adjusted(10, 8, -10, -8);
  const int flags = Qt::AlignCenter | Qt::TextWrapAnywhere;
  p.setPen(QColor(0, 0, 0));
  // Drawn first in black, one pixel down and right, as a shadow that keeps the yellow text
  // readable over any background.
  p.drawText(box.translated(1, 1), flags, text);
  p.setPen(QColor(255, 236, 160));
  p.drawText(box, flags, text);
  return QPixmap::fromImage(image);
}

}  // namespace

// ---- the miniatures -----------------------------------------------------------

LayoutPreviews::LayoutPreviews(const Core& core, const Picture& board)
    : core_(core), board_(board), tiles_(MiniTiles::BuiltIn()), purple_(PreviewBackground(Picture())) {}

// The layout file is read only the first time a name is asked for. Returned references stay valid
// because std::map never moves its entries.
const LayoutPreviewInfo& LayoutPreviews::info(const std::string& name) {
  auto it = infos_.find(name);
  if (it == infos_.end()) it = infos_.emplace(name, ReadLayoutPreview(core_, name)).first;
  return it->second;
}

// Only the pixmaps depend on the background, so the read infos are kept. The shrunk board
// background is made the first time it is switched on and then reused for the session.
void LayoutPreviews::setWithBackground(bool on) {
  if (on == withBackground_) return;
  withBackground_ = on;
  pictures_.clear();
  if (on && shrunk_.empty()) shrunk_ = PreviewBackground(board_);
}

// Three kinds of picture: without a map, the message over the bare background; with a map that is
// not playable, the miniature with the message over it; a playable layout, the plain miniature.
QPixmap LayoutPreviews::picture(const std::string& name) {
  if (auto it = pictures_.find(name); it != pictures_.end()) return it->second;
  const Picture& background = withBackground_ ? shrunk_ : purple_;
  const LayoutPreviewInfo& i = info(name);
  QPixmap pixmap;
  if (!i.hasMap) {
    pixmap = MessagePicture(background, Q(i.message));
  } else {
    Picture drawn;
    DrawLayoutPreview(drawn, background, i.map, tiles_);
    pixmap = i.playable ? QPixmap::fromImage(ToQImage(drawn)) : MessagePicture(drawn, Q(i.message));
  }
  pictures_.emplace(name, pixmap);
  return pixmap;
}

// ---- the two lists ------------------------------------------------------------------

// A list that takes drops from one other list only, and gives itself the
// keyboard focus when the mouse comes over it.
class LayoutDropList : public QListWidget {
 public:
  // Copy as the default drop action, so the list a drag starts from keeps its row.
  LayoutDropList(const QString& name, QWidget* parent) : QListWidget(parent) {
    setObjectName(name);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::CopyAction);
    setDropIndicatorShown(false);
    setUniformItemSizes(true);
  }
  // Null refuses every drop.
  LayoutDropList* acceptFrom = nullptr;
  // While a drag is over this list, its selection marks the row under the pointer; that selection
  // is put back on leave and on drop.
  bool highlightTarget = false;
  // The item dragged from `acceptFrom`, and the row it was dropped on.
  std::function<void(QListWidgetItem* dragged, int row)> dropped;

 protected:
  void enterEvent(QEnterEvent* e) override {
    setFocus(Qt::MouseFocusReason);
    QListWidget::enterEvent(e);
  }
  void dragEnterEvent(QDragEnterEvent* e) override {
    // Testing acceptFrom as well matters: a drag from outside the application has no source, which
    // would equal a null acceptFrom.
    if (e->source() == acceptFrom && acceptFrom) {
      e->setDropAction(Qt::CopyAction);
      e->accept();
    } else {
      e->ignore();
    }
  }
  void dragMoveEvent(QDragMoveEvent* e) override {
    if (e->source() != acceptFrom || !acceptFrom) {
      e->ignore();
      return;
    }
    if (highlightTarget) {
      const QModelIndex under = indexAt(e->position().toPoint());
      // Below the last row nothing is marked, since a drop there appends.
      if (under.isValid())
        selectionModel()->select(under, QItemSelectionModel::ClearAndSelect);
      else
        clearSelection();
    }
    e->setDropAction(Qt::CopyAction);
    e->accept();
  }
  void dragLeaveEvent(QDragLeaveEvent* e) override {
    restoreSelection();
    QListWidget::dragLeaveEvent(e);
  }
  void dropEvent(QDropEvent* e) override {
    if (e->source() != acceptFrom || !acceptFrom) {
      e->ignore();
      return;
    }
    // Copied, never moved: the source list keeps its entry, whatever Qt
    // would do with its own model.
    e->setDropAction(Qt::CopyAction);
    e->accept();
    // Taken before restoreSelection changes the selection. The dragged entry is the source list's
    // current item.
    const QModelIndex under = indexAt(e->position().toPoint());
    QListWidgetItem* dragged = acceptFrom->currentItem();
    restoreSelection();
    // A drop below the last row gives count(): with three favourites, row 3, the end.
    if (dragged && dropped) dropped(dragged, under.isValid() ? under.row() : count());
  }

 private:
  // Puts the selection back on the current item after drag highlighting moved it.
  void restoreSelection() {
    if (!highlightTarget) return;
    if (QListWidgetItem* c = currentItem())
      c->setSelected(true);
    else
      clearSelection();
  }
};

// The preview: clicking it plays the layout it shows.
class PreviewLabel : public QLabel {
 public:
  explicit PreviewLabel(QWidget* parent) : QLabel(parent) {
    setObjectName("Preview");
    setFixedSize(kPreviewWidth, kPreviewHeight);
  }
  std::function<void()> clicked;
  bool playable = false;

 protected:
  void mouseReleaseEvent(QMouseEvent* e) override {
    // Only a left release inside the label, on a playable layout, counts as a click.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && playable && clicked) clicked();
  }
};

// ---- the chooser ------------------------------------------------------------------------

TChooseLayout::TChooseLayout(Core& core, LayoutChooser& chooser, const Picture& boardBackground,
                             const std::string& languageFile, const QCursor* coolCursor,
                             std::function<void(const QString&)> reporter, QWidget* parent)
    : QDialog(parent),
      core_(core),
      chooser_(chooser),
      previews_(core, boardBackground),
      languageFile_(languageFile),
      coolCursor_(coolCursor),
      report_(std::move(reporter)) {
  setObjectName("ChooseLayout");
  setWindowTitle(Q(core.GetMessage("Choose a new layout...")));
  PaperWithLogo(this);

  // Each list takes drops only from the other. Only the favourites mark the target row, because
  // there the drop row sets the position, while a drop on the layouts list only removes an entry.
  layouts_ = new LayoutDropList("LayoutList", this);
  favourites_ = new LayoutDropList("FaveLayouts", this);
  layouts_->acceptFrom = favourites_;
  favourites_->acceptFrom = layouts_;
  favourites_->highlightTarget = true;
  layouts_->setMinimumSize(220, 250);
  favourites_->setMinimumSize(220, 150);
  for (size_t i = 0; i < chooser.names().size(); ++i) {
    auto* item = new QListWidgetItem(Q(chooser.names()[i]), layouts_);
    // Rows follow the order of names() with no sorting, so row i and index i name the same layout.
    item->setData(kIndexRole, static_cast<int>(i));
  }

  preview_ = new PreviewLabel(this);
  preview_->setToolTip(PlainToolTip(Q(core.GetMessage("Play this layout"))));
  preview_->setFrameShape(QFrame::NoFrame);
  auto* previewFrame = new QFrame(this);
  previewFrame->setFrameShape(QFrame::Panel);
  previewFrame->setFrameShadow(QFrame::Sunken);
  auto* pf = new QVBoxLayout(previewFrame);
  pf->setContentsMargins(2, 2, 2, 2);
  pf->addWidget(preview_);

  auto label = [this](const char* name, const char* text) {
    auto* l = new QLabel(text, this);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);
    return l;
  };
  QFont bold = font();
  bold.setBold(true);
  auto value = [this, &bold] {
    auto* l = new QLabel(this);
    l->setTextFormat(Qt::PlainText);
    l->setFont(bold);
    l->setMinimumWidth(40);
    return l;
  };
  fullName_ = value();
  fullName_->setObjectName("FullName");
  fullName_->setWordWrap(true);
  tiles_ = value();
  free_ = value();
  auto* counts = new QGridLayout;
  counts->setHorizontalSpacing(8);
  counts->setVerticalSpacing(3);
  counts->addWidget(label("Label1", "Full Name :"), 0, 0, Qt::AlignTop);
  counts->addWidget(fullName_, 0, 1);
  counts->addWidget(label("Label2", "Nb. of Tiles :"), 1, 0);
  counts->addWidget(tiles_, 1, 1);
  counts->addWidget(label("Label3", "Free Tiles :"), 2, 0);
  counts->addWidget(free_, 2, 1);
  counts->setColumnStretch(1, 1);
  // How many of the layout's deals can be won.
  winnable_ = new WinnableLine(core, this);
  withBackground_ = new QCheckBox("Preview with current background", this);
  withBackground_->setObjectName("CheckBox1");
  withBackground_->setChecked(core.settings.previewWithBackground);
  // Set before any preview is drawn, so the first miniature already uses the saved choice.
  previews_.setWithBackground(core.settings.previewWithBackground);

  auto* right = new QVBoxLayout;
  right->setSpacing(6);
  right->addWidget(previewFrame, 0, Qt::AlignLeft);
  right->addLayout(counts);
  right->addWidget(winnable_);
  right->addWidget(withBackground_);
  right->addStretch(1);

  auto* faveTitle = label("Label5", "<< Favorite Layouts");
  QFont title = font();
  title.setBold(true);
  title.setPointSizeF(title.pointSizeF() * 1.15);
  faveTitle->setFont(title);
  auto* explanation = label("Label4",
                            "This is the list of layouts which appear in the Layouts menu. You can add layouts by "
                            "dragging them from the top listbox and dropping them on the bottom listbox. Delete the "
                            "layouts by doing the other way around...");
  explanation->setWordWrap(true);
  auto* faveText = new QVBoxLayout;
  faveText->addWidget(faveTitle);
  faveText->addWidget(explanation);
  faveText->addStretch(1);

  auto button = [this](const char* name, const char* text) {
    auto* b = new QPushButton(text, this);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
  };
  play_ = button("BitBtn1", "Play this layout");
  // The other buttons are not auto-default, so Enter always plays.
  play_->setDefault(true);
  auto* cancel = button("BitBtn2", "Cancel");
  edit_ = button("BitBtn3", "Edit");
  auto* create = button("BitBtn4", "New Layout");
  auto* expandButton = button("BitBtn5", "Expand >>");
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(play_);
  buttons->addWidget(edit_);
  buttons->addWidget(create);
  buttons->addWidget(expandButton);
  buttons->addStretch(1);
  buttons->addWidget(cancel);

  auto* grid = new QGridLayout(this);
  grid->setHorizontalSpacing(14);
  grid->setVerticalSpacing(10);
  grid->addWidget(layouts_, 0, 0);
  grid->addLayout(right, 0, 1);
  grid->addWidget(favourites_, 1, 0);
  grid->addLayout(faveText, 1, 1);
  grid->addLayout(buttons, 2, 0, 1, 2);
  grid->setRowStretch(0, 3);
  grid->setRowStretch(1, 2);
  grid->setColumnMinimumWidth(1, kPreviewWidth + 40);

  TranslateDialog(this, "ChooseLayout", languageFile);
  // The preview's column never grows narrower than the miniature; long
  // translations wrap instead of widening the window.
  explanation->setMaximumWidth(std::max(kPreviewWidth + 60, play_->sizeHint().width() * 2));
  fullName_->setMaximumWidth(explanation->maximumWidth() - 90);

  connect(layouts_, &QListWidget::currentRowChanged, this, [this](int) { showPreview(); });
  connect(layouts_, &QListWidget::itemDoubleClicked, this, [this] { playSelected(); });
  // Finds the favourite's name among the layouts and selects the first match. If none matches, the
  // layouts list is cleared with its signals blocked, so showPreview runs once and shows the "no
  // layout" message.
  connect(favourites_, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
    if (!item) return;
    const std::string name = chooser_.favourites()[item->data(kIndexRole).toInt()];
    const auto& names = chooser_.names();
    for (size_t i = 0; i < names.size(); ++i)
      if (names[i] == name) {
        selectLayout(static_cast<int>(i));
        return;
      }
    // A line that names no layout: nothing to preview or play.
    const QSignalBlocker block(layouts_);
    layouts_->setCurrentRow(-1);
    showPreview();
  });
  connect(favourites_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    // Re-sends the change signal, so clicking the favourite that is already current selects its
    // layout again after the top list moved.
    favourites_->currentItemChanged(item, nullptr);
  });
  connect(favourites_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    // UserRole + 1, set in fillFavourites, marks the favourites that name a layout; only those
    // play.
    if (item->data(Qt::UserRole + 1).toBool()) playSelected();
  });
  // The dragged item comes from the layouts list, so its index is into names(). Rebuilding with
  // `name` keeps the dropped entry current.
  favourites_->dropped = [this](QListWidgetItem* dragged, int row) {
    const std::string name = chooser_.names()[dragged->data(kIndexRole).toInt()];
    chooser_.DropOnFavourites(name, static_cast<size_t>(row));
    fillFavourites(name);
    report();
  };
  layouts_->dropped = [this](QListWidgetItem* dragged, int) {
    // Here the dragged item comes from the favourites, so its index is into favourites(); the drop
    // row is not used.
    chooser_.DropOnLayouts(chooser_.favourites()[dragged->data(kIndexRole).toInt()]);
    fillFavourites();
    report();
  };
  preview_->clicked = [this] { playSelected(); };
  connect(withBackground_, &QCheckBox::toggled, this, [this](bool on) {
    // Saved in the settings and applied to the cache; showPreview then redraws the current
    // miniature.
    core_.settings.previewWithBackground = on;
    previews_.setWithBackground(on);
    showPreview();
  });
  connect(play_, &QPushButton::clicked, this, [this] { playSelected(); });
  connect(cancel, &QPushButton::clicked, this, [this] { finish(ChooserResult::Cancel); });
  connect(edit_, &QPushButton::clicked, this, [this] {
    const auto name = selectedName();
    // Editing needs only a map; the layout need not be playable.
    if (!name || !previews_.info(*name).hasMap) return;
    chosen_ = *name;
    finish(ChooserResult::Edit);
  });
  connect(create, &QPushButton::clicked, this, [this] { finish(ChooserResult::NewLayout); });
  connect(expandButton, &QPushButton::clicked, this, [this] { expand(); });

  winnable_->changed = [this] { report(); };
  fillFavourites();
  // selectLayout ignores an out-of-range row, which leaves nothing selected.
  selectLayout(chooser.InitialRow());
  layouts_->setFocus();
  adjustSize();
  setFixedSize(sizeHint());
}

void TChooseLayout::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Where things are on the screen is known once the window is up.
  QTimer::singleShot(0, this, [this] { report(); });
}

void TChooseLayout::done(int r) {
  winnable_->clear();  // a count in hand stops with the dialog
  QDialog::done(r);
}

void TChooseLayout::fillFavourites(const std::string& keep) {
  // Signals blocked: rebuilding must not fire currentItemChanged and move the layout selection.
  const QSignalBlocker block(favourites_);
  favourites_->clear();
  const QString stranger = Q(core_.GetMessage("This is not the name of a layout. Drag it onto the list above to remove it."));
  const auto& names = chooser_.favourites();
  for (size_t i = 0; i < names.size(); ++i) {
    // Hidden names are skipped, but `i` stays the position in the whole favourites() list, so
    // later indexes stay right.
    if (!ShowableName(names[i])) continue;
    auto* item = new QListWidgetItem(Q(names[i]), favourites_);
    item->setData(kIndexRole, static_cast<int>(i));
    const bool layout = chooser_.IsLayout(names[i]);
    item->setData(Qt::UserRole + 1, layout);
    if (!layout) {
      QFont f = item->font();
      f.setItalic(true);
      item->setFont(f);
      item->setForeground(QColor(128, 128, 128));
      item->setToolTip(PlainToolTip(stranger));
    }
    // Makes `keep` current again after a rebuild, with signals still blocked.
    if (!keep.empty() && names[i] == keep) favourites_->setCurrentItem(item);
  }
}

void TChooseLayout::selectLayout(int row) {
  if (row < 0 || row >= layouts_->count()) return;
  layouts_->setCurrentRow(row);
  layouts_->scrollToItem(layouts_->item(row), QAbstractItemView::PositionAtCenter);
  showPreview();
}

std::optional<std::string> TChooseLayout::selectedName() const {
  const QListWidgetItem* item = layouts_->currentItem();
  if (!item) return std::nullopt;
  return chooser_.names()[item->data(kIndexRole).toInt()];
}

void TChooseLayout::showPreview() {
  const auto name = selectedName();
  if (!name) {
    const QListWidgetItem* fave = favourites_->currentItem();
    // With no layout selected, the plain background carries a message only when a favourite that
    // names no layout is current; otherwise it stays empty.
    preview_->setPixmap(MessagePicture(PreviewBackground(Picture()),
                                       fave ? Q(core_.GetMessage("There is no layout of this name.")) : QString()));
    preview_->playable = false;
    SetPlainText(fullName_, fave ? fave->text() : QString());
    tiles_->clear();
    free_->clear();
    winnable_->clear();
    play_->setEnabled(false);
    edit_->setEnabled(false);
    report();
    return;
  }
  const LayoutPreviewInfo& info = previews_.info(*name);
  preview_->setPixmap(previews_.picture(*name));
  preview_->playable = info.playable;
  preview_->setCursor(info.playable ? Qt::PointingHandCursor : Qt::ArrowCursor);
  SetPlainText(fullName_, Q(info.fullName));
  if (info.hasMap) {
    tiles_->setText(QString::number(info.tiles));
    free_->setText(QString::number(info.freeTiles));
  } else {
    tiles_->clear();
    free_->clear();
  }
  if (info.playable)
    winnable_->showLayout(IsShpName(*name) ? *name : *name + ".lay", info.map);
  else
    winnable_->clear();
  // Play needs a playable layout, Edit only a map: a map that cannot be played can still be
  // edited.
  play_->setEnabled(info.playable);
  edit_->setEnabled(info.hasMap);
  report();
}

void TChooseLayout::finish(ChooserResult result) {
  result_ = result;
  // choice() reads result_ after the dialog closes; only Cancel rejects.
  if (result == ChooserResult::Cancel)
    reject();
  else
    accept();
}

void TChooseLayout::playSelected() {
  const auto name = selectedName();
  if (!name || !previews_.info(*name).playable) return;
  chosen_ = *name;
  finish(ChooserResult::Play);
}

void TChooseLayout::expand() {
  SetPlainText(fullName_, Q(core_.GetMessage("PLEASE WAIT -- LOADING LAYOUTS")));
  // repaint() paints the message at once, before the thumbnail view is built and its modal loop
  // starts.
  fullName_->repaint();
  TExtendedChoose view(core_, chooser_.names(), previews_, languageFile_, coolCursor_,
                       report_ ? std::function<void(const QString&)>([this](const QString& lines) {
                         extendedState_ = lines;
                         report();
                       })
                               : nullptr,
                       this);
  // Centred over the chooser.
  view.move(x() + (width() - view.width()) / 2, y() + (height() - view.height()) / 2);
  fullName_->clear();
  view.exec();
  extendedState_.clear();
  switch (view.outcome()) {
    case TExtendedChoose::Outcome::Cancel:
      finish(ChooserResult::Cancel);
      return;
    case TExtendedChoose::Outcome::Play:
      // picked() indexes names(), which are also the rows of the layouts list, so it selects the
      // same layout, and playSelected then checks that it is playable.
      selectLayout(view.picked());
      playSelected();
      return;
    case TExtendedChoose::Outcome::Reduce:
      showPreview();
      return;
  }
}

void TChooseLayout::report() {
  if (!report_) return;
  // Maps a widget-local rectangle's centre to screen coordinates as "x y".
  auto centre = [](QWidget* w, QRect r) {
    const QPoint c = w->mapToGlobal(r.center());
    return QString("%1 %2").arg(c.x()).arg(c.y());
  };
  QString lines = "chooser 1\n";
  if (const auto name = selectedName()) lines += "chooser_selected " + Q(*name) + "\n";
  if (QListWidgetItem* item = layouts_->currentItem())
    lines += "chooser_current_at " + centre(layouts_->viewport(), layouts_->visualItemRect(item)) + "\n";
  lines += "chooser_faves_at " + centre(favourites_->viewport(), favourites_->viewport()->rect()) + "\n";
  QStringList faves;
  for (int i = 0; i < favourites_->count(); ++i) faves << favourites_->item(i)->text();
  lines += "chooser_favourites " + faves.join('|') + "\n";
  lines += QString("chooser_play %1\n").arg(play_->isEnabled() ? 1 : 0);
  lines += "chooser_winnable " + winnable_->text() + "\n";
  lines += QString("chooser_winnable_counting %1\n").arg(winnable_->counting() ? 1 : 0);
  const QPoint corner = preview_->mapToGlobal(QPoint(0, 0));
  lines += QString("chooser_preview_at %1 %2\n").arg(corner.x()).arg(corner.y());
  // Found by its object name, since the constructor keeps no member for it.
  if (auto* expandButton = findChild<QPushButton*>("BitBtn5"))
    lines += "chooser_expand_at " + centre(expandButton, expandButton->rect()) + "\n";
  report_(lines + extendedState_);
}

// ---- the thumbnail view -------------------------------------------------------------

// Every layout's miniature in rows of three, drawn when first shown.
class ThumbnailGrid : public QWidget {
 public:
  ThumbnailGrid(const std::vector<std::string>& names, LayoutPreviews& previews, QWidget* parent)
      : QWidget(parent), names_(names), previews_(previews) {
    setObjectName("Thumbnails");
    const int count = static_cast<int>(names.size());
    // The scroll range of the view: one row of 138 pixels per three layouts.
    setFixedSize((kThumbColumns - 1) * kThumbStepX + kPreviewWidth, ((std::max(count, 1) - 1) / 3) * kThumbStepY + kThumbStepY);
    setMouseTracking(true);
  }
  std::function<void(int)> picked;
  std::function<void(int)> hovered;

  int indexAt(QPoint p) const {
    if (p.x() < 0 || p.y() < 0) return -1;
    // The column is clamped to the last one, so x = 450 is column 2; with y = 150 (row 1) that
    // gives d = 5. Gaps count as the thumbnail to their left or above.
    const int column = std::min(p.x() / kThumbStepX, kThumbColumns - 1), row = p.y() / kThumbStepY;
    const int d = row * kThumbColumns + column;
    return d < static_cast<int>(names_.size()) ? d : -1;
  }
  QRect thumbRect(int d) const {
    return QRect((d % kThumbColumns) * kThumbStepX, (d / kThumbColumns) * kThumbStepY, kPreviewWidth, kPreviewHeight);
  }
  // The view scrolled under a pointer that stood still (the wheel): the
  // mark and the name line follow the thumbnail now under it.
  void hoverAtPointer() {
    // Outside the visible part of the grid nothing is hovered.
    const QPoint p = mapFromGlobal(QCursor::pos());
    setHover(visibleRegion().contains(p) ? indexAt(p) : -1);
  }

 protected:
  void paintEvent(QPaintEvent* e) override {
    QPainter p(this);
    for (int d = 0; d < static_cast<int>(names_.size()); ++d) {
      const QRect r = thumbRect(d);
      // Only thumbnails in the damaged area are drawn, so miniatures are built only as they scroll
      // into view.
      if (!r.intersects(e->rect())) continue;
      p.drawPixmap(r.topLeft(), previews_.picture(names_[d]));
    }
    if (hover_ >= 0) {
      p.setPen(QPen(QColor(255, 236, 160), 2));
      p.drawRect(thumbRect(hover_).adjusted(1, 1, -1, -1));
    }
  }
  void mouseMoveEvent(QMouseEvent* e) override { setHover(indexAt(e->position().toPoint())); }
  void leaveEvent(QEvent*) override { setHover(-1); }
  void mouseReleaseEvent(QMouseEvent* e) override {
    const int d = indexAt(e->position().toPoint());
    // As in the preview, only a left click on a playable layout picks it.
    if (e->button() == Qt::LeftButton && d >= 0 && previews_.info(names_[d]).playable && picked) picked(d);
  }

 private:
  void setHover(int d) {
    if (d == hover_) return;
    // Only the old and new frames are repainted. `hovered` hears every change, -1 included.
    if (hover_ >= 0) update(thumbRect(hover_));
    hover_ = d;
    if (d >= 0) update(thumbRect(d));
    if (hovered) hovered(d);
  }
  // Held by reference: the names passed in must outlive the grid.
  const std::vector<std::string>& names_;
  LayoutPreviews& previews_;
  int hover_ = -1;
};

TExtendedChoose::TExtendedChoose(Core& core, const std::vector<std::string>& names, LayoutPreviews& previews,
                                 const std::string& languageFile, const QCursor* coolCursor,
                                 std::function<void(const QString&)> report, QWidget* parent)
    : QDialog(parent) {
  setObjectName("ExtendedChoose");
  setWindowTitle(Q(core.GetMessage("Choose a Layout")));
  PaperWithLogo(this);
  grid_ = new ThumbnailGrid(names, previews, this);
  if (coolCursor) grid_->setCursor(*coolCursor);
  auto* scroll = new QScrollArea(this);
  scroll->setObjectName("ScrollBox1");
  scroll->setWidget(grid_);
  // The grid keeps its fixed size, which sets the scroll range.
  scroll->setWidgetResizable(false);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // The wheel moves a third of a row, a page moves one full row.
  scroll->verticalScrollBar()->setSingleStep(kThumbStepY / 3);
  scroll->verticalScrollBar()->setPageStep(kThumbStepY);
  // Scrolling with the wheel sends no mouse move, so the hover is updated here.
  connect(scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { grid_->hoverAtPointer(); });
  QPalette dark = scroll->palette();
  dark.setColor(QPalette::Window, QColor(40, 0, 40));
  scroll->viewport()->setPalette(dark);
  scroll->viewport()->setAutoFillBackground(true);
  // At most three rows are visible: 4 names give (4 + 2) / 3 = 2 rows, and 10 names give min(3, 4)
  // = 3. The max below keeps one row when there are no names.
  const int rows = std::min(3, (static_cast<int>(names.size()) + 2) / 3);
  scroll->setFixedSize(grid_->width() + scroll->verticalScrollBar()->sizeHint().width() + 2 * scroll->frameWidth(),
                       std::max(1, rows) * kThumbStepY + 2 * scroll->frameWidth());

  auto* name = new QLabel(this);
  name->setObjectName("ThumbName");
  name->setTextFormat(Qt::PlainText);
  QFont bold = font();
  bold.setBold(true);
  name->setFont(bold);
  auto* reduce = new QPushButton("<< Reduce", this);
  reduce->setObjectName("BitBtn1");
  reduce->setDefault(true);
  auto* cancel = new QPushButton("Cancel", this);
  cancel->setObjectName("BitBtn2");
  cancel->setAutoDefault(false);
  auto* row = new QHBoxLayout;
  row->addWidget(name, 1);
  row->addWidget(reduce);
  row->addWidget(cancel);
  auto* lay = new QVBoxLayout(this);
  lay->addWidget(scroll);
  lay->addLayout(row);
  TranslateDialog(this, "ExtendedChoose", languageFile);

  grid_->hovered = [this, name, &names](int d) {
    // The name line follows the hovered thumbnail, and is empty when none is hovered.
    SetPlainText(name, d >= 0 ? Q(names[d]) : QString());
    this->report(name->text());
  };
  grid_->picked = [this](int d) {
    // An index into `names`; only playable layouts reach this, through mouseReleaseEvent.
    picked_ = d;
    outcome_ = Outcome::Play;
    accept();
  };
  connect(reduce, &QPushButton::clicked, this, [this] {
    outcome_ = Outcome::Reduce;
    accept();
  });
  connect(cancel, &QPushButton::clicked, this, [this] {
    outcome_ = Outcome::Cancel;
    reject();
  });
  adjustSize();
  setFixedSize(sizeHint());
  // Stored only now, so report() stays silent while the dialog is being built.
  report_ = std::move(report);
  if (report_) {
    // The first thumbnail's centre, where the tests click.
    QTimer::singleShot(0, this, [this, name] {
      const QPoint c = grid_->mapToGlobal(grid_->thumbRect(0).center());
      firstAt_ = QString("extended_first_at %1 %2\n").arg(c.x()).arg(c.y());
      this->report(name->text());
    });
  }
}

void TExtendedChoose::report(const QString& name) {
  // Every report starts with the first thumbnail's position, empty until it is known, and ends
  // with the name line.
  if (report_) report_(QString("extended 1\n") + firstAt_ + "extended_name " + name + "\n");
}

}  // namespace tavoru
