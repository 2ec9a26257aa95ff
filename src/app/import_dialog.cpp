/*
 * Lists the layouts that FindForeignLayouts finds in the places given to addPlaces, one tree row
 * each. Each layout is kept in found_, and its index is stored in the row's item data, so rows and
 * found_ stay linked. Selecting a row draws its miniature and hands the layout to the WinnableLine
 * to count. refreshRates reads the rates back from the winnable cache, keyed by a name made of
 * source and layout name plus a hash of the map. importTicked writes each ticked row as a layout
 * of ours, lists it in Core and copies its cached counts under the new file. report sends a
 * snapshot of every row to the optional reporter.
 */
#include "app/import_dialog.h"

#include <algorithm>

#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/dialog_texts.h"
#include "app/winnable_line.h"
#include "engine/core.h"

namespace tavoru {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Column indices of the tree; the loops from kName to kRemark rely on this order.
enum Column { kName, kTiles, kRate, kRemark };
// Each row keeps its index into found_ under this role.
constexpr int kIndexRole = Qt::UserRole;

// The cache names a foreign layout by where it came from; once imported,
// the rate follows its content.
std::string CacheName(const FoundLayout& f) { return "import:" + f.source + "#" + f.layout.name; }

}  // namespace

ImportDialog::ImportDialog(Core& core, std::function<void(const QString&)> reporter, QWidget* parent)
    : QDialog(parent),
      core_(core),
      report_(std::move(reporter)),
      tiles_(MiniTiles::BuiltIn()),
      purple_(PreviewBackground(Picture())),
      cache_(core.DataDir() + kWinnableCacheFile) {
  setObjectName("ImportDialog");
  setWindowTitle(tr("Import Layouts"));
  auto* top = new QVBoxLayout(this);
  auto* intro = new QLabel(this);
  intro->setWordWrap(true);
  SetPlainText(intro, tr("Layouts of other Mahjong solitaire games found on this computer. Tick the ones to import:"));
  top->addWidget(intro);

  auto* middle = new QHBoxLayout;
  list_ = new QTreeWidget(this);
  list_->setObjectName("FoundLayouts");
  list_->setRootIsDecorated(false);
  list_->setHeaderLabels({tr("Layout"), tr("Tiles"), tr("Winnable"), tr("Remark")});
  list_->header()->setStretchLastSection(true);
  list_->setMinimumSize(460, 260);
  middle->addWidget(list_, 1);
  auto* side = new QVBoxLayout;
  preview_ = new QLabel(this);
  preview_->setObjectName("Preview");
  preview_->setFixedSize(kPreviewWidth, kPreviewHeight);
  side->addWidget(preview_);
  rate_ = new WinnableLine(core_, this);
  side->addWidget(rate_);
  remark_ = new QLabel(this);
  remark_->setObjectName("Remark");
  remark_->setWordWrap(true);
  remark_->setFixedWidth(kPreviewWidth);
  side->addWidget(remark_);
  side->addStretch(1);
  middle->addLayout(side);
  top->addLayout(middle, 1);

  problemLine_ = new QLabel(this);
  problemLine_->setObjectName("Problems");
  problemLine_->setWordWrap(true);
  problemLine_->hide();
  top->addWidget(problemLine_);

  auto* buttons = new QHBoxLayout;
  auto* files = new QPushButton(tr("Add Files..."), this);
  files->setObjectName("AddFiles");
  auto* folder = new QPushButton(tr("Add Folder..."), this);
  folder->setObjectName("AddFolder");
  import_ = new QPushButton(tr("Import"), this);
  import_->setObjectName("Import");
  import_->setDefault(true);
  auto* cancel = new QPushButton(tr("Cancel"), this);
  cancel->setObjectName("Cancel");
  buttons->addWidget(files);
  buttons->addWidget(folder);
  buttons->addStretch(1);
  buttons->addWidget(import_);
  buttons->addWidget(cancel);
  top->addLayout(buttons);

  connect(files, &QPushButton::clicked, this, [this] { chooseFiles(); });
  connect(folder, &QPushButton::clicked, this, [this] { chooseFolder(); });
  connect(import_, &QPushButton::clicked, this, [this] { importTicked(); });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(list_, &QTreeWidget::currentItemChanged, this, [this] { showSelected(); });
  connect(list_, &QTreeWidget::itemChanged, this, [this] { report(); });
  // A rate counted here is kept in the cache: the list shows it too.
  rate_->changed = [this] {
    if (!rate_->counting()) refreshRates();
  };
}

// Every caption goes through Core's message table, so the dialog follows the game's language.
QString ImportDialog::tr(const char* english) const { return Q(core_.GetMessage(english)); }

void ImportDialog::addPlaces(const std::vector<std::string>& places) {
  std::vector<std::string> problems;
  // problems lists the places that could not be read; they accumulate in problems_ over every
  // call, so the line below names every failure since the dialog opened.
  const std::vector<FoundLayout> found = FindForeignLayouts(places, problems);
  for (const FoundLayout& f : found) {
    // The same file added twice lists its layouts once.
    const bool listed = std::any_of(found_.begin(), found_.end(), [&](const FoundLayout& g) {
      // A layout counts as listed only when both its source and its name match; two differently
      // named layouts of one file each get a row.
      return g.source == f.source && g.layout.name == f.layout.name;
    });
    if (!listed) addRow(f);
  }
  problems_.insert(problems_.end(), problems.begin(), problems.end());
  if (!problems_.empty()) {
    QStringList lines;
    for (const std::string& p : problems_) lines << Q(p);
    SetPlainText(problemLine_, tr("These files could not be read:") + " " + lines.join("; "));
    problemLine_->show();
  }
  // The first layout that can be imported is shown first.
  if (!list_->currentItem()) {
    // The backward loop leaves first at the lowest-numbered checkable row; when no row is
    // checkable, row 0 is still chosen. Example: rows 0 and 1 refused, rows 2 and 4 checkable, so
    // first ends as row 2.
    QTreeWidgetItem* first = list_->topLevelItemCount() > 0 ? list_->topLevelItem(0) : nullptr;
    for (int i = list_->topLevelItemCount() - 1; i >= 0; --i)
      if (list_->topLevelItem(i)->flags() & Qt::ItemIsUserCheckable) first = list_->topLevelItem(i);
    if (first) list_->setCurrentItem(first);
  }
  // With no rows at all, the remark becomes the hint to add places.
  if (list_->topLevelItemCount() == 0)
    SetPlainText(remark_, tr("No layouts were found. Add the files or folders of another game's layouts."));
  // Rows added now may already have counts in the cache from an earlier session.
  refreshRates();
  report();
}

void ImportDialog::addRow(const FoundLayout& found) {
  // Taken before the push, so it is this layout's position in found_.
  const int index = static_cast<int>(found_.size());
  found_.push_back(found);
  const ConvertedLayout& c = found.layout;
  auto* item = new QTreeWidgetItem;
  item->setData(kName, kIndexRole, index);
  item->setText(kName, Q(c.name));
  item->setText(kTiles, QString::number(c.tiles));
  item->setTextAlignment(kTiles, Qt::AlignRight | Qt::AlignVCenter);
  item->setToolTip(kName, Q(found.source));
  if (c.fits()) {
    // Skips the first entry of layoutNames and compares names through LayoutNameKey, so names that
    // key treats as equal count as taken.
    const bool taken = std::any_of(core_.layoutNames.begin() + 1, core_.layoutNames.end(), [&](const std::string& n) {
      return LayoutNameKey(n) == LayoutNameKey(c.name);
    });
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    // A taken name starts unticked and gets the remark; known names are passed to
    // WriteImportedLayout when it is imported anyway.
    item->setCheckState(kName, taken ? Qt::Unchecked : Qt::Checked);
    if (taken) item->setText(kRemark, tr("A layout of this name exists: this one would get a number."));
  } else {
    // Refused: greyed, without a box to tick, and why.
    item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
    // The refusal text goes through the message table like every other caption.
    item->setText(kRemark, tr(c.refusal.c_str()));
    for (int col = kName; col <= kRemark; ++col) item->setForeground(col, palette().brush(QPalette::Disabled, QPalette::Text));
  }
  list_->addTopLevelItem(item);
  // The remark column is left out because it stretches as the last section.
  for (int col = kName; col < kRemark; ++col) list_->resizeColumnToContents(col);
}

void ImportDialog::refreshRates() {
  cache_.Load();  // the rate line writes what it counts
  for (int i = 0; i < list_->topLevelItemCount(); ++i) {
    QTreeWidgetItem* item = list_->topLevelItem(i);
    // Rows are matched to found_ through the stored index, not their position in the list.
    const FoundLayout& f = found_[item->data(kName, kIndexRole).toInt()];
    // Refused layouts never get a rate cell.
    if (!f.layout.fits()) continue;
    // Looked up by the import name and a hash of the map's content; the cell stays empty when
    // nothing is found.
    const auto counts = cache_.Find(CacheName(f), LayoutContentHash(f.layout.map));
    item->setText(kRate, counts ? QString::number(counts->Percent()) + " %" : QString());
  }
}

void ImportDialog::showSelected() {
  QTreeWidgetItem* item = list_->currentItem();
  if (!item) return;
  const FoundLayout& f = found_[item->data(kName, kIndexRole).toInt()];
  Picture drawn;
  // Drawn with the built-in mini tiles over the purple background made once in the constructor.
  DrawLayoutPreview(drawn, purple_, f.layout.map, tiles_);
  preview_->setPixmap(QPixmap::fromImage(ToQImage(drawn)));
  SetPlainText(remark_, f.layout.fits() ? Q(f.source) : tr(f.layout.refusal.c_str()));
  if (f.layout.fits()) {
    // Counted in the background after a moment, so that running down the
    // list does not start a count for every row.
    rate_->showLayout(CacheName(f), f.layout.map, 400);
  } else {
    // Clearing keeps a refused layout from showing the rate of the row selected before.
    rate_->clear();
  }
  report();
}

void ImportDialog::importTicked() {
  // Built once before the loop, from the listed layout names after the first entry.
  std::vector<std::string> known(core_.layoutNames.begin() + 1, core_.layoutNames.end());
  for (int i = 0; i < list_->topLevelItemCount(); ++i) {
    QTreeWidgetItem* item = list_->topLevelItem(i);
    if (!(item->flags() & Qt::ItemIsUserCheckable) || item->checkState(kName) != Qt::Checked) continue;
    // A copy of the found layout; after the write, its name is the one listed in Core and used for
    // the .lay file below.
    ConvertedLayout layout = found_[item->data(kName, kIndexRole).toInt()].layout;
    // Checked before every write, so a full list stops the import at the first row past the limit
    // and keeps the layouts already written.
    if (core_.layoutCount() >= Core::kMaxLayouts) {
      QMessageBox::warning(this, "Tavoru", Q(core_.GetMessage(Core::kLayoutListFull)));
      break;
    }
    std::string error;
    // An empty result means failure; the remaining ticked rows are skipped, and the dialog still
    // closes through accept.
    if (WriteImportedLayout(core_.LayoutsDir(), layout, known, error).empty()) {
      QMessageBox::warning(this, "Tavoru", Q(error));
      break;
    }
    core_.ListLayout(layout.name, false);
    imported_.push_back(layout.name);
    // What was counted here stays known under the layout's own file.
    const std::string file = core_.LayoutsDir() + layout.name + ".lay";
    // The counts cached under the import name and this map's hash are stored again under the
    // written file.
    if (const auto counts = cache_.Find(CacheName(found_[item->data(kName, kIndexRole).toInt()]),
                                        LayoutContentHash(layout.map)))
      cache_.Store(file, LayoutContentHash(layout.map), *counts, error);
  }
  // The dialog closes even after a warning; imported() then tells the caller which layouts were
  // written.
  accept();
}

void ImportDialog::chooseFiles() {
  const QStringList files = QFileDialog::getOpenFileNames(
      this, tr("Choose layout files of other games"), QString(),
      tr("Layouts of other games") + " (*.layout *.map);;" + tr("All files") + " (*)");
  std::vector<std::string> places;
  for (const QString& f : files) places.push_back(f.toStdString());
  // A cancelled dialog returns no files, and nothing is read.
  if (!places.empty()) addPlaces(places);
}

void ImportDialog::chooseFolder() {
  const QString folder = QFileDialog::getExistingDirectory(this, tr("Choose a folder of layouts of other games"));
  if (!folder.isEmpty()) addPlaces({folder.toStdString()});
}

void ImportDialog::report() {
  if (!report_) return;
  QStringList lines;
  lines << "dialog ImportDialog";
  for (int i = 0; i < list_->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* item = list_->topLevelItem(i);
    const bool box = item->flags() & Qt::ItemIsUserCheckable;
    // One line per row, e.g. "import ticked 144 [85 %] name remark"; refused rows have no check
    // state and read "refused", and the brackets show even an empty rate.
    lines << QString("import %1 %2 [%3] %4 %5")
                 .arg(box ? (item->checkState(kName) == Qt::Checked ? "ticked" : "unticked") : "refused")
                 .arg(item->text(kTiles), item->text(kRate), item->text(kName), item->text(kRemark));
  }
  report_(lines.join("\n") + "\n");
}

}  // namespace tavoru
